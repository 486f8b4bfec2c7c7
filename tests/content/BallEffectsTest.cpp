/*
 * Checks which look an effect name selects, that one prefix loads screen-space effects and the
 * other world-space ones, and that an effect under a moving ball emits. Registration comes before
 * the loads and the instantiation that depend on it.
 */
#include <gtest/gtest.h>

#include "content/effects/BallEffects.h"
#include "engine/assets/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "tests/support/SceneFixture.h"

namespace {
using Look = BallEffects::Look;

class BallEffectsTest : public SceneFixture {};

TEST_F(BallEffectsTest, EveryNameLoadsAnEffectWithALookFromItsName) {
    struct Case {
        const char* name;
        Look look;
    } cases[] = {{"Fire", Look::Fire},       {"Frost", Look::Ice},           {"Stardust", Look::Stars},
                 {"Toxic", Look::Toxic},     {"Lightning", Look::Lightning}, {"Sparkle", Look::Sparkle},
                 {"Rainbow", Look::Rainbow}, {"Smoke", Look::Smoke},         {"Whatever 7", Look::Sparkle}};
    for (const Case& c : cases) EXPECT_EQ(BallEffects::LookFor(c.name), c.look) << c.name;

    BallEffects::Register();
    // A name outside the table still has to yield an effect, as "Whatever 7" still gets a look.
    auto trail = Resources::Load<ParticleEffect>("Ball3DEffect/No Such Effect");
    auto onScreen = Resources::Load<ParticleEffect>("Ball2DEffect/Fire");
    ASSERT_TRUE(trail && onScreen);
    // With no layers the loop below would pass without checking anything.
    ASSERT_FALSE(onScreen->layers.empty());
    for (const auto& layer : onScreen->layers) EXPECT_TRUE(layer.settings.screenSpace) << layer.name;
    for (const auto& layer : trail->layers) EXPECT_FALSE(layer.settings.screenSpace) << layer.name;

    // The thrown ball wears it as a child that emits as it rolls.
    GameObject* ball = GameObject::Create("Bowl");
    GameObject* effect = Prefabs::Instantiate("Ball3DEffect/Fire", ball->transform());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->parent(), ball->transform());
    for (int i = 0; i < 20; ++i) {
        // Only the parent moves, from z -9.0 to -7.1 in steps of 0.1; the child is carried along.
        ball->transform()->SetPosition({0, 0.1f, -9.0f + i * 0.1f});
        Step();
    }
    int alive = 0;
    // The count is summed over the ball's particle systems, so no single layer has to exceed 20.
    for (ParticleSystem* ps : ball->GetComponentsInChildren<ParticleSystem>()) alive += ps->particleCount();
    EXPECT_GT(alive, 20);
}
}  // namespace
