#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/runtime/Component.h"

// A player of clips on an object: one voice for Play (looping or not), plus overlapping
// one-shots. Volume and mute apply at once to the playing voice; a muted source keeps playing
// silently. Disabling or destroying the source stops it.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    // Plays `clip` from its start (restarting it if it was playing or paused).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Seconds into the clip of the voice.
    float time() const;
    // Plays a clip once over whatever plays, at volume x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Effective() const { return mute_ ? 0.0f : volume_; }
    // The voice, if it belongs to the current backend.
    AudioBackend::Voice LiveVoice() const;

    AudioBackend::Voice voice_ = 0;
    int generation_ = 0;
    float volume_ = 1.0f;
    bool mute_ = false;
};
