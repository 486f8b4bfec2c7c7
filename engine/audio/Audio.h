#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudio.h"

// The process's one audio backend. Until opened it is a NullAudio; Open(true) loads the mixer
// library and tries the device, and falls back to NullAudio (with a log line) when either cannot
// be had.
class Audio {
public:
    static void Open(bool wantDevice, const std::string& mixerLibrary = MixerAudio::kLibrary);
    static void Close();
    // Replaces the backend (tests install a NullAudio to read its record).
    static void Use(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    // Changes whenever the backend is replaced: voices of an older backend are no longer valid.
    static int generation();
};
