/*
 * Simulates playback with two records: a table of live voices and a log of calls. No timer runs; a
 * voice stores the clock time its clip began, and position and end are worked out from that
 * whenever they are asked for. A voice that has run out therefore stays in the table until Stop
 * removes it. Calls on an unknown voice do nothing and leave no log entry.
 */
#include "engine/audio/NullAudio.h"

#include <cmath>

#include "engine/runtime/Time.h"

NullAudio::NullAudio(std::function<double()> clock) : clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return Time::unscaledTimeAsDouble; };
}

AudioBackend::Voice NullAudio::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!clip) return 0;
    Voice v = next_++;
    voices_[v] = {clip, loop, false, volume, clock_(), 0};
    calls_.push_back({Call::Kind::Play, clip->name, v, volume, loop});
    return v;
}

void NullAudio::Stop(Voice v) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    // Logged before the erase, since the entry reads the clip, volume and loop flag through the
    // iterator.
    calls_.push_back({Call::Kind::Stop, it->second.clip->name, v, it->second.volume, it->second.loop});
    voices_.erase(it);
}

void NullAudio::Pause(Voice v) {
    auto it = voices_.find(v);
    // A second Pause must not move pausedAt, or the time between the two calls would count as
    // played.
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    it->second.pausedAt = clock_();
    calls_.push_back({Call::Kind::Pause, it->second.clip->name, v, it->second.volume, it->second.loop});
}

void NullAudio::Resume(Voice v) {
    auto it = voices_.find(v);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    // Moves the start forward by the length of the pause. Started at 10, paused at 12 and resumed
    // at 15, the start becomes 13, so 2 seconds have still been played.
    it->second.start += clock_() - it->second.pausedAt;
    calls_.push_back({Call::Kind::Resume, it->second.clip->name, v, it->second.volume, it->second.loop});
}

void NullAudio::SetVolume(Voice v, float volume) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    calls_.push_back({Call::Kind::Volume, it->second.clip->name, v, volume, it->second.loop});
}

// While paused, the time is measured to pausedAt and so stands still.
double NullAudio::Elapsed(const State& s) const {
    return (s.paused ? s.pausedAt : clock_()) - s.start;
}

bool NullAudio::IsPlaying(Voice v) const {
    auto it = voices_.find(v);
    if (it == voices_.end() || it->second.paused) return false;
    return it->second.loop || Elapsed(it->second) < it->second.clip->length();
}

float NullAudio::Position(Voice v) const {
    auto it = voices_.find(v);
    if (it == voices_.end()) return 0;
    double t = Elapsed(it->second), len = it->second.clip->length();
    // Also keeps a zero length out of fmod, which would give NaN.
    if (len <= 0) return 0;
    // At 2.5 s into a 1 s clip, a loop reports 0.5 and a single play stays at 1.
    return static_cast<float>(it->second.loop ? std::fmod(t, len) : std::min(t, len));
}

void NullAudio::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip) return;
    // One-shots get no entry in the voice table, so they are logged under 0, the value Play
    // returns for a null clip.
    calls_.push_back({Call::Kind::OneShot, clip->name, 0, volume, false});
}

float NullAudio::VolumeOf(Voice v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

std::vector<std::string> NullAudio::OneShots() const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.kind == Call::Kind::OneShot) out.push_back(c.clip);
    return out;
}
