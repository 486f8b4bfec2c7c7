#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// A stereo float mix being built: voices rendered mono are added at a time and a pan position,
// then the whole mix gets room (reverb, echo), is levelled and becomes a clip.
class SoundBuffer {
public:
    explicit SoundBuffer(float seconds, int rate = 44100);

    int rate() const { return rate_; }
    int frames() const { return static_cast<int>(left.size()); }
    std::vector<float> left, right;

    // Adds a mono voice starting at `atSeconds`; pan -1 left .. 1 right (equal power).
    void Add(const std::vector<float>& mono, float atSeconds, float gain, float pan = 0.0f);
    // A small room (Schroeder: parallel combs into allpasses); `mix` of the wet signal.
    void Reverb(float mix, float roomSize = 0.7f, float damping = 0.4f);
    // A ping-pong echo.
    void Echo(float seconds, float feedback, float mix);
    // Folds everything past `loopFrames` back onto the start and cuts there, so that a loop's
    // tails ring on into its next turn.
    void WrapInto(int loopFrames);
    // Scales so that the loudest sample reaches `peak` (silence stays silence).
    void Normalize(float peak = 0.89f);
    // Fades in and out over the given seconds (clicks at the edges of effects).
    void Fade(float in, float out);
    // Interleaved stereo, or the channels averaged to mono.
    std::vector<float> Interleaved() const;
    std::vector<float> Mono() const;

private:
    int rate_;
};
