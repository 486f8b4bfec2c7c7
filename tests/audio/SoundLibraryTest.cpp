/*
 * Checks the generated audio at two levels: clips looked up by path through Resources once
 * SoundLibrary has registered, and raw sample vectors taken directly from the generators, which
 * need no registration.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/audio/MusicLoops.h"
#include "content/audio/SoundEffects.h"
#include "content/audio/SoundLibrary.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"

TEST(SoundLibrary, ServesEveryClipTheSoundManagerNames) {
    SoundLibrary::Register();
    for (const char* name : {"lobby",
                             "game",
                             "champions",
                             "rollBall",
                             "bowlHitFull",
                             "bowlHitSmall",
                             "clapHand",
                             "resultWin",
                             "resultLose",
                             "click",
                             "btnBack",
                             "nomoney",
                             "smallCoins",
                             "coins",
                             "checkIn",
                             "maching",
                             "machingSuceess",
                             "battlePassReward",
                             "activeBattlePass",
                             "hitClap",
                             "dropBall"}) {
        // The path carries the "Audio/" prefix but the clip's own name does not; other tests
        // compare recorded calls with that bare name.
        auto clip = Resources::Load<AudioClip>(std::string("Audio/") + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
    }
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/none"), nullptr);
}

TEST(SoundLibrary, SoundsAreTheSameSamplesEachTimeAndStayInRange) {
    EXPECT_EQ(SoundEffects::PinsFull(), SoundEffects::PinsFull());
    // The expected length follows from the beat: 16 beats of 60/96 = 0.625 s make 10 s, or 441000
    // frames at 44100 Hz, with two samples to a frame.
    std::vector<float> loop = MusicLoops::Lobby();
    EXPECT_EQ(loop, MusicLoops::Lobby());
    // Four bars at 96 beats a minute, stereo: exactly ten seconds, so the loop keeps the beat.
    EXPECT_EQ(loop.size(), 2u * 441000u);
    float peak = 0;
    // Measured on magnitudes so negative swings count too; the lower bound rules out a silent or
    // very faint loop, the upper one samples beyond full scale.
    for (float s : loop) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1.0f);
}
