#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"

// The process's one audio backend. Until opened it is a NullAudio; Open(true) tries the device and
// falls back to NullAudio (with a log line) when there is none.
class Audio {
public:
    static void Open(bool wantDevice);
    static void Close();
    // Replaces the backend (tests install a NullAudio to read its record).
    static void Use(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    // Changes whenever the backend is replaced: voices of an older backend are no longer valid.
    static int generation();
};
