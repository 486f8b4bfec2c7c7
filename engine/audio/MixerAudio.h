#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct MixerLibrary;

// Sound through SDL2_mixer. The library is opened with the device, not linked with the program:
// it brings some fifteen libraries of its own (decoders, a synthesiser, JACK, GLib) that every
// start would otherwise load. Channel 0 is kept for looping voices (the music), so effects can
// never cut it off; the other channels carry effects and one-shots, overlapping, and the oldest
// effect gives way when all are busy. Clips are converted to the device's format once, on first
// play, and kept for the run.
class MixerAudio : public AudioBackend {
public:
    static constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
    // Loads the mixer library and opens the device; null (with a log line) when either cannot be.
    static std::unique_ptr<MixerAudio> Open(const std::string& library = kLibrary);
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
    explicit MixerAudio(std::unique_ptr<const MixerLibrary> mix);
    struct Converted {
        // Held so that the clip's address, the map key, cannot be reused by another clip.
        std::shared_ptr<AudioClip> clip;
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    struct VoiceState {
        int channel = -1;
        bool loop = false;
        float length = 0;
        uint64_t startTicks = 0;
        bool paused = false;
        uint64_t pausedTicks = 0;  // the tick it paused at
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    int StartOnChannel(Mix_Chunk* chunk, bool loop);
    const VoiceState* Owned(Voice v) const;

    std::unique_ptr<const MixerLibrary> mix_;
    int frequency_ = 0, channels_ = 0;
    uint16_t format_ = 0;
    std::map<const AudioClip*, Converted> chunks_;
    std::map<Voice, VoiceState> voices_;
    std::vector<Voice> owner_;  // the voice each channel plays, 0 for a one-shot or none
    Voice next_ = 1;
};
