/*
 * Puts a recording backend under every scene test derived from it. A derived SetUp calls this one
 * first; `null` only borrows the backend, which Audio owns.
 */
#pragma once
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "tests/support/SceneFixture.h"

// A headless scene fixture whose audio backend is a recording NullAudio, `null`.
class NullAudioFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto backend = std::make_unique<NullAudio>();
        null = backend.get();
        Audio::Use(std::move(backend));
    }
    void TearDown() override {
        // The scene goes first, while its sources still have a backend to stop their voices on.
        SceneFixture::TearDown();
        Audio::Close();
    }
    int Count(NullAudio::Call::Kind k) const {
        int n = 0;
        for (auto& c : null->calls()) n += c.kind == k;
        return n;
    }
    NullAudio* null = nullptr;
};
