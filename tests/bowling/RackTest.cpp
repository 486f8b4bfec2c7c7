/*
 * Tests when a pin counts as fallen and how the rack scores, hides and restores pins, with
 * rotations set by hand. The fixture builds ten pins under one root, listens for BottleDown and
 * points Bowl's shared score pointer at its own counter. A test tilts pins, steps far enough for a
 * physics tick, then reads the counter, the announced indexes and each pin's isScore flag.
 * Clearing and resetting are requested through events.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "bowling/BottleManage.h"
#include "bowling/Bowl.h"
#include "core/EventsManage.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/SceneFixture.h"

namespace {
// Lives at file scope because the listener is a plain function, which gives attach and detach the
// same address. SetUp must empty it for each test.
std::vector<int> g_downs;
void NoteDown(const EventData& data) {
    g_downs.push_back(std::get<int32_t>(data));
}

// A rack of ten bare pins (no physics): the fall test reads only the pins' rotations.
class RackTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        g_downs.clear();
        tempScore = 0;
        Bowl::tempScore = &tempScore;
        EventsManage::GetInstance()->AttachEvent(EventsKey::BottleDown, &NoteDown);
        GameObject* root = GameObject::Create("Bottle");
        // The root stays inactive until indexes, positions and the pin list are set, so the rack
        // does not start half built.
        root->SetActive(false);
        for (int i = 0; i < Rack::kPinCount; ++i) {
            GameObject* pin = GameObject::Create("Pin" + std::to_string(i), root->transform());
            pin->tag = "Bowl";
            // Each pin gets a different place, for example pin 6 at x 0.75 and z 0.4, so a reset
            // that mixed up pins would be noticed.
            pin->transform()->SetLocalPosition({0.125f * i, 0.12f, 0.2f * (i % 4)});
            pin->AddComponent<Bowl>()->index = i;
            pins[i] = pin;
        }
        rack = root->AddComponent<BottleManage>();
        rack->bottles = pins;
        root->transform()->SetLocalPosition({0, 0.03f, 7.7f});
        root->SetActive(true);
    }
    void TearDown() override {
        EventsManage::GetInstance()->DetachEvent(EventsKey::BottleDown, &NoteDown);
        // The static pointer refers to a member of this fixture and would dangle once the test
        // object is gone.
        Bowl::tempScore = nullptr;
        SceneFixture::TearDown();
    }
    void Tilt(int i, Vector3 euler) { pins[i]->transform()->SetLocalRotation(Quaternion::Euler(euler)); }
    // Enough frames for at least one physics step.
    void Physics() { Step(2); }

    int tempScore = 0;
    std::array<GameObject*, Rack::kPinCount> pins{};
    BottleManage* rack = nullptr;
};
}  // namespace

TEST_F(RackTest, FallThresholds) {
    struct Case {
        Vector3 euler;
        bool down;
    };
    // The limit lies between 30 and 36 degrees of lean about x or z, in either direction; spinning
    // about y does not count.
    const Case cases[] = {
        {{30, 0, 0}, false}, {{36, 0, 0}, true},   {{-36, 0, 0}, true},  {{0, 0, 30}, false},
        {{0, 0, 36}, true},  {{0, 0, -36}, true},  {{90, 0, 0}, true},   {{0, 45, 0}, false},
        {{0, 90, 0}, false}, {{0, 180, 0}, false}, {{0, 270, 0}, false}, {{20, 123, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        EXPECT_EQ(RackPin::IsDown(Quaternion::Euler(c.euler)), c.down);
    }
    // A quaternion holds the sine of half the angle: sin 15 is 0.259 and sin 18 is 0.309, so a
    // cutoff on this component must fall between them.
    EXPECT_NEAR(Quaternion::Euler(30, 0, 0).x, 0.259f, 1e-3f);
    EXPECT_NEAR(Quaternion::Euler(36, 0, 0).x, 0.309f, 1e-3f);
}

TEST_F(RackTest, AFallenPinCountsOnceAndIsAnnounced) {
    Tilt(4, {0, 170, 0});  // spun on its base only
    Tilt(7, {36, 0, 0});
    Physics();
    EXPECT_EQ(tempScore, 1);
    EXPECT_EQ(g_downs, std::vector<int>{7});
    EXPECT_TRUE(pins[7]->GetComponent<Bowl>()->isScore);
    EXPECT_FALSE(pins[4]->GetComponent<Bowl>()->isScore);

    // It rolls back upright and tips over again: still one pin.
    Tilt(7, {0, 0, 0});
    Physics();
    Tilt(7, {0, 0, 80});
    Physics();
    // isScore outlasts the pin standing up again, so the second fall adds no point and sends no
    // event.
    EXPECT_EQ(tempScore, 1);
    EXPECT_EQ(g_downs, std::vector<int>{7});
}

TEST_F(RackTest, ClearHidesCountedPinsAndResetStandsTheOthersExactly) {
    std::array<Vector3, Rack::kPinCount> rest;
    for (int i = 0; i < Rack::kPinCount; ++i) rest[i] = pins[i]->transform()->localPosition();
    for (int i : {0, 1, 2, 4, 5, 7, 8}) Tilt(i, {0, 0, 90});
    Physics();
    ASSERT_EQ(tempScore, 7);
    // The three left standing wobbled and slid.
    for (int i : {3, 6, 9}) {
        pins[i]->transform()->SetLocalPosition(pins[i]->transform()->localPosition() +
                                               Vector3{0.01f, 0.002f, -0.03f});
        // Leans of 12 and 5 degrees stay under the limit, so these pins remain uncounted.
        Tilt(i, {12, 40, -5});
    }
    EventsManage::GetInstance()->TriigerEvent(EventsKey::BottleClear);
    EventsManage::GetInstance()->TriigerEvent(EventsKey::BottleReset);
    for (int i = 0; i < Rack::kPinCount; ++i) {
        SCOPED_TRACE(i);
        const bool counted = pins[i]->GetComponent<Bowl>()->isScore;
        EXPECT_EQ(pins[i]->activeSelf(), !counted);
        if (counted) continue;
        // Exact equality is intended: the offset of the slide must be gone entirely, or small
        // errors would add up over a game.
        EXPECT_EQ(pins[i]->transform()->localPosition(), rest[i]);
        EXPECT_EQ(pins[i]->transform()->localRotation(), Quaternion::identity());
    }
    Physics();
    EXPECT_EQ(tempScore, 7);

    // A disabled rack (on its way out) ignores both events.
    rack->gameObject->SetActive(false);
    // Moved far from its rest place so that a reset reaching the disabled rack would be obvious.
    pins[3]->transform()->SetLocalPosition({5, 5, 5});
    EventsManage::GetInstance()->TriigerEvent(EventsKey::BottleReset);
    EXPECT_EQ(pins[3]->transform()->localPosition(), (Vector3{5, 5, 5}));
}
