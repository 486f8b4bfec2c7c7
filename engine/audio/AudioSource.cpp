/*
 * Drives one voice on the current backend and remembers the backend generation it came from.
 * Controls and queries go through LiveVoice, so once the backend is replaced they leave the new
 * one's voices alone and report not playing, at time 0.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

// Voice numbers can repeat between backends: a 3 from generation 1 may name another source's sound
// in generation 2.
AudioBackend::Voice AudioSource::LiveVoice() const {
    return voice_ && generation_ == Audio::generation() ? voice_ : 0;
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (AudioBackend::Voice voice = LiveVoice()) Audio::backend().SetVolume(voice, Effective());
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    if (AudioBackend::Voice voice = LiveVoice()) Audio::backend().SetVolume(voice, Effective());
}

void AudioSource::Play() {
    // Comes before the clip test, so Play without a clip still silences the old voice.
    Stop();
    if (!clip) return;
    voice_ = Audio::backend().Play(clip, loop, Effective());
    // Read after backend(), which may have installed a backend and raised the count.
    generation_ = Audio::generation();
}

void AudioSource::Stop() {
    if (AudioBackend::Voice voice = LiveVoice()) Audio::backend().Stop(voice);
    voice_ = 0;
}

void AudioSource::Pause() {
    if (AudioBackend::Voice voice = LiveVoice()) Audio::backend().Pause(voice);
}

void AudioSource::UnPause() {
    if (AudioBackend::Voice voice = LiveVoice()) Audio::backend().Resume(voice);
}

bool AudioSource::isPlaying() const {
    AudioBackend::Voice voice = LiveVoice();
    return voice && Audio::backend().IsPlaying(voice);
}

float AudioSource::time() const {
    AudioBackend::Voice voice = LiveVoice();
    return voice ? Audio::backend().Position(voice) : 0.0f;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    // No voice is kept, so a later Stop, mute or volume change here does not reach the one-shot.
    if (oneShot) Audio::backend().PlayOneShot(oneShot, Effective() * std::max(0.0f, volumeScale));
}

void AudioSource::Start() {
    // Objects are built in code, so the flag is read once they are set up, before the first frame.
    if (playOnAwake && !isPlaying()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}
