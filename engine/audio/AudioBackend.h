#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

// Where sound goes: a device, or nowhere (headless runs and tests). A voice is one playing clip
// of an audio source, named by a number the backend hands out (0 is no voice). One-shots are
// fire-and-forget and may overlap anything.
class AudioBackend {
public:
    using Voice = int;
    virtual ~AudioBackend() = default;

    virtual std::string name() const = 0;
    // A looping voice plays until stopped; others end with their clip.
    virtual Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(Voice v) = 0;
    virtual void Pause(Voice v) = 0;
    virtual void Resume(Voice v) = 0;
    virtual void SetVolume(Voice v, float volume) = 0;
    // Playing and not paused.
    virtual bool IsPlaying(Voice v) const = 0;
    // Seconds into the clip (wrapped for a looping voice).
    virtual float Position(Voice v) const = 0;
    virtual void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) = 0;
};
