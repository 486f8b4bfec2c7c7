#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A sound held in memory: 16-bit PCM, mono or stereo (interleaved), at its own sample rate. A
// generated clip may be deferred: its samples are made the first time anything reads them, so
// loading a sound bank costs nothing until a sound plays.
class AudioClip {
public:
    std::string name;
    int channels = 1;
    int frequency = 44100;

    // The interleaved frames (made now if the clip was deferred).
    const std::vector<int16_t>& pcm() const;
    // Frames (samples per channel) and length in seconds.
    int samples() const { return static_cast<int>(pcm().size() / channels); }
    float length() const { return frequency > 0 ? static_cast<float>(samples()) / frequency : 0.0f; }

    // From float samples in [-1, 1] (clipped), interleaved.
    static std::shared_ptr<AudioClip> FromFloat(const std::string& name, int channels, int frequency,
                                                const std::vector<float>& interleaved);
    static std::shared_ptr<AudioClip> FromPcm16(const std::string& name, int channels, int frequency,
                                                std::vector<int16_t> interleaved);
    // Float samples rendered on first use.
    static std::shared_ptr<AudioClip> Deferred(const std::string& name, int channels, int frequency,
                                               std::function<std::vector<float>()> render);

private:
    mutable std::vector<int16_t> data_;
    mutable std::function<std::vector<float>()> pending_;
};
