/*
 * Holds the process's single backend behind Use, which opening, closing and the lazy default all
 * go through, so each replacement also moves the generation on.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudio.h"

namespace {
std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}
int g_generation = 0;
}  // namespace

void Audio::Open(bool wantDevice, const std::string& mixerLibrary) {
    if (wantDevice) {
        if (std::unique_ptr<MixerAudio> mixer = MixerAudio::Open(mixerLibrary)) {
            Use(std::move(mixer));
            return;
        }
    }
    Use(std::make_unique<NullAudio>());
}

void Audio::Close() {
    Use(nullptr);
}

void Audio::Use(std::unique_ptr<AudioBackend> backend) {
    // The old backend closes its device before a new one may open it.
    Current().reset();
    Current() = std::move(backend);
    ++g_generation;
}

AudioBackend& Audio::backend() {
    if (!Current()) Use(std::make_unique<NullAudio>());
    return *Current();
}

int Audio::generation() {
    // Creating a missing backend first counts that step, so the number returned already belongs to
    // the backend a caller will play on.
    backend();
    return g_generation;
}
