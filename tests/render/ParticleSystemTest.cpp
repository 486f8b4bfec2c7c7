/*
 * Steps particle systems by hand and checks counts, positions and curve values by arithmetic,
 * without drawing anything. Each system starts silent and needs Play before Simulate, so a test
 * decides exactly when time begins.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/SceneFixture.h"

namespace {
class ParticleSystemTest : public SceneFixture {
protected:
    ParticleSystem* Make(const ParticleSettings& s) {
        GameObject* go = GameObject::Create("Effect");
        ParticleSettings quiet = s;
        // Changed on a copy, so the caller's settings stay as they were and can be used for
        // another system.
        quiet.playOnAwake = false;
        return go->AddComponent<ParticleSystem>(quiet);
    }
};

TEST_F(ParticleSystemTest, BurstsRateLifetimeAndCap) {
    ParticleSettings s;
    s.emissionRate = 20;
    s.bursts = {{0, 5}, {0.5f, 3}};
    s.startLifetime = 0.75f;
    s.duration = 1;
    s.looping = false;
    ParticleSystem* ps = Make(s);
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5);
    const float dt = 1 / 64.0f;                     // sums exactly
    for (int i = 0; i < 32; ++i) ps->Simulate(dt);  // 0.5 s
    // The rate gives 20 x 0.5 = 10 particles, and the second burst falls due exactly on this step.
    EXPECT_EQ(ps->particleCount(), 5 + 3 + 10);
    for (int i = 0; i < 32; ++i) ps->Simulate(dt);  // 1.0 s: the burst at 0 and the first 5 have died
    // Of the 20 emitted by the rate, the 5 born in the first quarter second have also outlived
    // 0.75 s.
    EXPECT_EQ(ps->particleCount(), 3 + 20 - 5);
    EXPECT_FALSE(ps->isPlaying()) << "one cycle only";
    for (int i = 0; i < 64; ++i) ps->Simulate(dt);
    EXPECT_FALSE(ps->isAlive());

    s.maxParticles = 4;
    ParticleSystem* capped = Make(s);
    capped->Play();
    // Two bursts and half a second of rate would make 18 particles, but the cap holds them at 4.
    capped->Simulate(0.5f);
    EXPECT_EQ(capped->particleCount(), 4);
}

TEST_F(ParticleSystemTest, TrailsEmitAlongThePathAndKeepTheirPlace) {
    ParticleSettings s;
    s.emissionRate = 0;
    s.emissionPerDistance = 5;
    s.startSpeed = 0;
    s.startLifetime = 10;
    ParticleSystem* ps = Make(s);
    ps->Play();
    ps->Simulate(1 / 60.0f);
    ps->transform->SetPosition({0, 0, 2});
    ps->Simulate(1 / 60.0f);
    // Moving 2 units at 5 particles a unit gives 10, whatever the time step.
    ASSERT_EQ(ps->particleCount(), 10);
    float lo = 1e9f, hi = -1e9f;
    for (const Particle& p : ps->particles()) {
        lo = std::min(lo, p.position.z);
        hi = std::max(hi, p.position.z);
    }
    EXPECT_LT(lo, 0.5f);
    EXPECT_FLOAT_EQ(hi, 2);
    ps->transform->SetPosition({5, 0, 2});
    ps->Stop();
    ps->Simulate(1 / 60.0f);
    EXPECT_FLOAT_EQ(ps->DrawPosition(ps->particles().back()).z, 2) << "world-space particles stay behind";
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirCurvesOverLife) {
    ParticleSettings s;
    s.emissionRate = 0;
    s.bursts = {{0, 1}};
    s.startLifetime = 1;
    s.startSize = 2;
    s.sizeOverLife.keys = {{0, 1}, {1, 0}};
    s.colorOverLife.keys = {{0, {1, 1, 1, 1}}, {0.5f, {1, 0, 0, 1}}, {1, {1, 0, 0, 0}}};
    ParticleSystem* ps = Make(s);
    ps->Play();
    ps->Simulate(0.25f);
    const Particle& p = ps->particles().front();
    // A quarter through life the size factor is 0.75, so 2 x 0.75 = 1.5. Green is halfway from 1
    // to 0 between the keys at 0 and 0.5.
    EXPECT_NEAR(ps->DrawSize(p), 1.5f, 1e-4f);
    EXPECT_NEAR(ps->DrawColor(p).g, 0.5f, 1e-4f);
    ps->Simulate(0.5f);
    // At 0.75 alpha is halfway between its keys at 0.5 and 1.
    EXPECT_NEAR(ps->DrawColor(ps->particles().front()).a, 0.5f, 1e-4f);
}
}  // namespace
