#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

// Sound on SDL's audio device, mixed here: a fixed set of channels, each playing one converted
// clip, added together at each clip's volume by the device's thread. Channel 0 is kept for looping
// voices (the music), so effects can never cut it off; the other channels carry effects and
// one-shots, overlapping, and the oldest effect gives way when all are busy. Clips are converted
// to the device's format once, on first play, and kept for the run.
class MixerAudio : public AudioBackend {
public:
    // Opens the device; null (with a log line) when it cannot be opened. Unless `play` is false
    // the device starts taking the mix at once; with false it is left paused, for tests that
    // pull the mix with Mix.
    static std::unique_ptr<MixerAudio> Open(bool play = true);
    // The next `bytes` of the mix of every playing channel, in the device's format (what the
    // device's thread takes, a buffer at a time).
    void Mix(uint8_t* out, int bytes);
    // The device's format.
    int frequency() const { return frequency_; }
    int deviceChannels() const { return channels_; }
    ~MixerAudio() override;

    std::string name() const override { return "sdl-mixer"; }
    Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(Voice v) override;
    void Pause(Voice v) override;
    void Resume(Voice v) override;
    void SetVolume(Voice v, float volume) override;
    bool IsPlaying(Voice v) const override;
    float Position(Voice v) const override;
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) override;

private:
    MixerAudio() = default;
    struct Converted {
        // Held so that the clip's address, the map key, cannot be reused by another clip.
        std::shared_ptr<AudioClip> clip;
        std::vector<uint8_t> bytes;  // in the device's format
    };
    // What one channel plays; the device's thread reads and advances it, under the device's lock.
    struct Channel {
        const std::vector<uint8_t>* sound = nullptr;  // none: the channel is free
        size_t at = 0;                                // bytes played
        bool loop = false;
        bool paused = false;
        int volume = 0;        // 0 to SDL_MIX_MAXVOLUME
        uint64_t started = 0;  // the order channels were started in
    };
    struct VoiceState {
        int channel = -1;
        bool loop = false;
        float length = 0;
        uint64_t startTicks = 0;
        bool paused = false;
        uint64_t pausedTicks = 0;  // the tick it paused at
    };
    // The device's callback, called with the device locked.
    static void Fill(void* self, uint8_t* out, int bytes);
    void MixLocked(uint8_t* out, int bytes);
    const std::vector<uint8_t>* SoundFor(const std::shared_ptr<AudioClip>& clip);
    // The channel a new voice starts on (under the lock), -1 when none can be had.
    int StartOnChannel(const std::vector<uint8_t>* sound, bool loop, float volume);
    const VoiceState* Owned(Voice v) const;
    bool ChannelPlaying(int channel) const;
    void Lock() const;
    void Unlock() const;

    uint32_t device_ = 0;  // SDL_AudioDeviceID
    int frequency_ = 0, channels_ = 0;
    uint16_t format_ = 0;
    std::map<const AudioClip*, Converted> sounds_;
    std::vector<Channel> mix_;
    uint64_t starts_ = 0;
    std::map<Voice, VoiceState> voices_;
    std::vector<Voice> owner_;  // the voice each channel plays, 0 for a one-shot or none
    Voice next_ = 1;
};
