#include "engine/audio/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/Debug.h"

namespace {
constexpr int kChannels = 24;
constexpr int kMusicChannel = 0;
constexpr int kFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME));
}
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(bool play) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("Audio: no audio device (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    std::unique_ptr<MixerAudio> m(new MixerAudio);
    m->mix_.resize(kChannels);
    m->owner_.assign(kChannels, 0);
    SDL_AudioSpec want{}, have{};
    want.freq = kFrequency;
    want.format = AUDIO_S16SYS;
    want.channels = kDeviceChannels;
    want.samples = kBufferFrames;
    want.callback = &Fill;
    want.userdata = m.get();
    // The mix is made in 16-bit samples; SDL converts to whatever else the device takes.
    m->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (m->device_ == 0) {
        Debug::LogWarning(std::string("Audio: the device could not be opened (") + SDL_GetError() +
                          "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    m->frequency_ = have.freq;
    m->format_ = have.format;
    m->channels_ = have.channels;
    if (play) SDL_PauseAudioDevice(m->device_, 0);
    Debug::Log("Audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
               " at " + std::to_string(m->frequency_) + " Hz, " + std::to_string(m->channels_) + " channels");
    return m;
}

MixerAudio::~MixerAudio() {
    // Closing waits for the callback, which reads the sounds freed after.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Lock() const {
    SDL_LockAudioDevice(device_);
}

void MixerAudio::Unlock() const {
    SDL_UnlockAudioDevice(device_);
}

void MixerAudio::Fill(void* self, uint8_t* out, int bytes) {
    static_cast<MixerAudio*>(self)->MixLocked(out, bytes);
}

void MixerAudio::Mix(uint8_t* out, int bytes) {
    Lock();
    MixLocked(out, bytes);
    Unlock();
}

void MixerAudio::MixLocked(uint8_t* out, int bytes) {
    std::memset(out, 0, static_cast<size_t>(bytes));  // silence, for signed 16-bit samples
    for (Channel& c : mix_) {
        int done = 0;
        while (c.sound && !c.paused && done < bytes) {
            const size_t left = c.sound->size() - c.at;
            const int n = static_cast<int>(std::min<size_t>(left, static_cast<size_t>(bytes - done)));
            SDL_MixAudioFormat(out + done, c.sound->data() + c.at, format_, static_cast<Uint32>(n), c.volume);
            done += n;
            c.at += static_cast<size_t>(n);
            if (c.at < c.sound->size()) continue;
            c.at = 0;
            if (!c.loop) c.sound = nullptr;
        }
    }
}

const std::vector<uint8_t>* MixerAudio::SoundFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = sounds_.find(clip.get());
    if (it != sounds_.end()) return &it->second.bytes;
    const std::vector<int16_t>& pcm = clip->pcm();
    if (pcm.empty()) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->frequency, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
        Debug::LogWarning("Audio: cannot convert clip " + clip->name + ": " + SDL_GetError());
        return nullptr;
    }
    Converted c;
    c.clip = clip;
    size_t len = pcm.size() * sizeof(int16_t);
    c.bytes.resize(len * std::max(1, cvt.len_mult));
    std::memcpy(c.bytes.data(), pcm.data(), len);
    cvt.buf = c.bytes.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Debug::LogWarning("Audio: cannot convert clip " + clip->name + ": " + SDL_GetError());
        return nullptr;
    }
    c.bytes.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len);
    if (c.bytes.empty()) return nullptr;
    return &(sounds_[clip.get()] = std::move(c)).bytes;
}

bool MixerAudio::ChannelPlaying(int channel) const {
    Lock();
    const bool playing = mix_[channel].sound != nullptr;
    Unlock();
    return playing;
}

int MixerAudio::StartOnChannel(const std::vector<uint8_t>* sound, bool loop, float volume) {
    Lock();
    int ch = -1;
    if (loop && !mix_[kMusicChannel].sound) ch = kMusicChannel;
    for (int i = kMusicChannel + 1; ch < 0 && i < kChannels; ++i)
        if (!mix_[i].sound) ch = i;
    if (ch < 0) {
        // Every effect channel is busy: the oldest effect makes room.
        ch = kMusicChannel + 1;
        for (int i = ch + 1; i < kChannels; ++i)
            if (mix_[i].started < mix_[ch].started) ch = i;
    }
    mix_[ch] = {sound, 0, loop, false, MixVolume(volume), ++starts_};
    Unlock();
    return ch;
}

AudioBackend::Voice MixerAudio::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!clip) return 0;
    const std::vector<uint8_t>* sound = SoundFor(clip);
    if (!sound) return 0;
    int ch = StartOnChannel(sound, loop, volume);
    Voice v = next_++;
    owner_[ch] = v;
    voices_[v] = {ch, loop, clip->length(), SDL_GetTicks64(), false, 0};
    return v;
}

const MixerAudio::VoiceState* MixerAudio::Owned(Voice v) const {
    auto it = voices_.find(v);
    if (it == voices_.end() || owner_[it->second.channel] != v) return nullptr;
    return &it->second;
}

void MixerAudio::Stop(Voice v) {
    if (const VoiceState* s = Owned(v)) {
        Lock();
        mix_[s->channel].sound = nullptr;
        Unlock();
        owner_[s->channel] = 0;
    }
    voices_.erase(v);
}

void MixerAudio::Pause(Voice v) {
    auto it = voices_.find(v);
    if (!Owned(v) || it->second.paused) return;
    Lock();
    mix_[it->second.channel].paused = true;
    Unlock();
    it->second.paused = true;
    it->second.pausedTicks = SDL_GetTicks64();
}

void MixerAudio::Resume(Voice v) {
    auto it = voices_.find(v);
    if (!Owned(v) || !it->second.paused) return;
    Lock();
    mix_[it->second.channel].paused = false;
    Unlock();
    it->second.startTicks += SDL_GetTicks64() - it->second.pausedTicks;
    it->second.paused = false;
}

void MixerAudio::SetVolume(Voice v, float volume) {
    if (const VoiceState* s = Owned(v)) {
        Lock();
        mix_[s->channel].volume = MixVolume(volume);
        Unlock();
    }
}

bool MixerAudio::IsPlaying(Voice v) const {
    const VoiceState* s = Owned(v);
    return s && !s->paused && ChannelPlaying(s->channel);
}

float MixerAudio::Position(Voice v) const {
    const VoiceState* s = Owned(v);
    if (!s || s->length <= 0) return 0;
    uint64_t now = s->paused ? s->pausedTicks : SDL_GetTicks64();
    float t = (now - s->startTicks) / 1000.0f;
    return s->loop ? std::fmod(t, s->length) : std::min(t, s->length);
}

void MixerAudio::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip) return;
    const std::vector<uint8_t>* sound = SoundFor(clip);
    if (!sound) return;
    owner_[StartOnChannel(sound, false, volume)] = 0;
}
