#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

// Plays nothing but keeps time like a device would (on the frame clock, so headless runs stay
// repeatable), and records every call so tests can see what the game asked to hear.
class NullAudio : public AudioBackend {
public:
    struct Call {
        enum class Kind { Play, Stop, Pause, Resume, Volume, OneShot } kind;
        std::string clip;
        Voice voice = 0;
        float volume = 1;
        bool loop = false;
    };

    // `clock` gives seconds; the default is the frame loop's unscaled time.
    explicit NullAudio(std::function<double()> clock = {});

    std::string name() const override { return "null"; }
    Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(Voice v) override;
    void Pause(Voice v) override;
    void Resume(Voice v) override;
    void SetVolume(Voice v, float volume) override;
    bool IsPlaying(Voice v) const override;
    float Position(Voice v) const override;
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) override;

    const std::vector<Call>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // Volume of a voice as last set (0 for an unknown voice).
    float VolumeOf(Voice v) const;
    // The one-shot clips played, by name, in order.
    std::vector<std::string> OneShots() const;

private:
    struct State {
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        bool paused = false;
        float volume = 1;
        double start = 0;  // clock time the clip's start corresponds to
        double pausedAt = 0;
    };
    double Elapsed(const State& s) const;

    std::function<double()> clock_;
    std::map<Voice, State> voices_;
    std::vector<Call> calls_;
    Voice next_ = 1;
};
