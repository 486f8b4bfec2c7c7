#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "content/venue/BowlingBall.h"
#include "content/venue/PinRack.h"
#include "content/venue/Venue.h"
#include "content/venue/VenueLayout.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {
using L = VenueLayout;

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

struct Outcome {
    int down = 0;
    bool reachedOut = false;
    float secondsToOut = 0;
    std::array<Pose, 10> pins;
    float fastestPinAtEnd = 0;
    bool pinInsideDeck = false;
    bool pinLost = false;
    bool passedHeadPin = false;
    // Level with the head pin the ball ran in a gutter: lower than the lane, inside the channel.
    bool inGutterAtPins = false;
};

bool Down(const Quaternion& q) {
    return std::fabs(q.x) > 0.3f || std::fabs(q.z) > 0.3f;
}

// The lane with a rack and a ball, in a scene of its own so every throw starts from a new world.
class PinPhysicsTest : public SceneFixture {
protected:
    static constexpr int kScene = 50;

    void SetUp() override {
        SceneFixture::SetUp();
        Register(kScene, "Rack", [](Scene&) {
            BuildVenue();
            GameObject* rack = GameObject::Create("Bottle");
            rack->transform()->SetLocalPosition(L::kRackPosition);
            BuildPinRack(rack->transform());
            BuildBall();
        });
    }

    // Throws the way the game rolls its ball: released at z -9.2, each fixed step moved on by
    // (0.12 s, 0, 1) x speed x dt and spun forwards, speed 4.5 growing by 0.5 a second, steps of
    // 0.02 s and 0.005 s once the ball passes z 7; then the two seconds the game waits.
    Outcome Throw(float x, float steer, bool finerSteps = true) {
        Scene* scene = Load(kScene);
        PhysicsWorld& world = scene->GetSystem<PhysicsWorld>();
        GameObject* ball = GameObject::Find("Bowl");
        std::array<GameObject*, 10> pins{};
        for (int i = 0; i < 10; ++i) pins[i] = GameObject::Find("Bottle/Pin" + std::to_string(i));
        ball->transform()->SetLocalPosition({x, L::kBallStart.y, L::kBallStart.z});
        auto* body = ball->GetComponent<Rigidbody>();

        float dt = 0.02f, speed = 4.5f, t = 0;
        world.FixedStep(dt);
        body->SetKinematic(false);
        Outcome out;
        while (t < 6.0f && !out.reachedOut) {
            speed += 0.5f * dt;
            body->MoveRotation(body->rotation() *
                               Quaternion::Euler(Vector3(100, 0, 0) * (dt * speed * 2.8f)));
            body->MovePosition(body->position() + Vector3(0.12f * steer, 0, 1) * (speed * dt));
            world.FixedStep(dt);
            t += dt;
            if (!out.passedHeadPin && body->position().z >= L::kHeadPinZ) {
                out.passedHeadPin = true;
                const Vector3 p = body->position();
                const float across = std::fabs(p.x);
                // Well below a ball on the lane, whose centre rides a radius over it.
                out.inGutterAtPins = p.y < L::kLaneTop + L::kBallRadius * 0.5f &&
                                     across > L::kLaneHalfWidth && across < L::kGutterOuterX;
            }
            if (finerSteps && body->position().z >= L::kCameraSwitchZ) dt = 0.005f;
            if (body->position().z >= L::kOutOfAreaZ) {
                out.reachedOut = true;
                out.secondsToOut = t;
                ball->SetActive(false);
            }
        }
        for (float wait = 0; wait < 2.0f; wait += dt) world.FixedStep(dt);

        for (int i = 0; i < 10; ++i) {
            Transform* pt = pins[i]->transform();
            out.pins[i] = {pt->position(), pt->localRotation()};
            out.down += Down(pt->localRotation());
            out.fastestPinAtEnd =
                std::max(out.fastestPinAtEnd, pins[i]->GetComponent<Rigidbody>()->velocity().magnitude());
            const Vector3 p = pt->position();
            // Under the deck surface, between the gutters and short of the pit, is solid deck.
            if (std::fabs(p.x) < L::kLaneHalfWidth - 0.06f && p.z < L::kPitEdgeZ - 0.06f && p.y < L::kLaneTop)
                out.pinInsideDeck = true;
            if (p.y < L::kCatchFloorTop) out.pinLost = true;
        }
        return out;
    }
};

TEST_F(PinPhysicsTest, PinsStandAtTheirRestPositionsAndStayPut) {
    Scene* scene = Load(kScene);
    PhysicsWorld& world = scene->GetSystem<PhysicsWorld>();
    for (int i = 0; i < 100; ++i) world.FixedStep(0.02f);
    for (int i = 0; i < 10; ++i) {
        GameObject* pin = GameObject::Find("Bottle/Pin" + std::to_string(i));
        ASSERT_NE(pin, nullptr);
        EXPECT_EQ(pin->tag, "Bowl");
        Vector3 rest = L::PinRestPosition(i);
        EXPECT_FLOAT_EQ(rest.x, L::kPinX[i]);
        EXPECT_LT((pin->transform()->localPosition() - rest).magnitude(), 0.001f) << pin->name;
        EXPECT_FALSE(Down(pin->transform()->localRotation()));
        EXPECT_TRUE(pin->GetComponent<Rigidbody>()->IsSleeping()) << pin->name;
    }
    EXPECT_EQ(GameObject::Find("Bowl")->tag, "Ball");
}

TEST_F(PinPhysicsTest, ThrowsKnockDownWhatAPlayerExpects) {
    struct Case {
        const char* what;
        float x;
        float steer;
        bool finerSteps;
        int least;
        int most;
        int gutter = 0;  // 1: in a gutter past the pins, 0: not, -1: either (off the lane)
    };
    const Case cases[] = {
        {"centred", 0.0f, 0, true, 6, 10},
        {"pocket right", 0.06f, 0, true, 7, 10},
        {"pocket left", -0.06f, 0, true, 7, 10},
        {"steered into the pocket", -0.2f, 0.12f, true, 6, 10},
        {"pocket at the coarse step", 0.05f, 0, false, 6, 10},
        {"right edge", 0.36f, 0, true, 1, 7},
        {"left edge", -0.38f, 0, true, 1, 7},
        {"right gutter", 0.53f, 0, true, 0, 0, 1},
        {"left gutter", -0.53f, 0, true, 0, 0, 1},
        {"steered into the gutter", 0.3f, 1.0f, true, 0, 0, 1},
        // Aimed off the lane: along a gutter wall, beside the lane, off the approach.
        {"on the gutter wall", 0.68f, 0, true, 0, 0, -1},
        {"beside the lane", -0.8f, 0, true, 0, 0, -1},
        {"off the approach", 1.5f, 0, true, 0, 0, -1},
    };
    int centredTotal = 0;
    for (const Case& c : cases) {
        Outcome o = Throw(c.x, c.steer, c.finerSteps);
        EXPECT_TRUE(o.reachedOut) << c.what;
        // Released without wind-up, the ball takes about 3.5 s to leave however the pins fell.
        EXPECT_NEAR(o.secondsToOut, 3.5f, 0.15f) << c.what;
        EXPECT_GE(o.down, c.least) << c.what;
        EXPECT_LE(o.down, c.most) << c.what;
        EXPECT_LT(o.fastestPinAtEnd, 0.3f) << c.what << ": pins still moving two seconds on";
        EXPECT_FALSE(o.pinInsideDeck) << c.what;
        EXPECT_FALSE(o.pinLost) << c.what;
        // A ball that leaves the lane drops into the gutter and rides it past the pins to the pit.
        if (c.gutter >= 0) {
            EXPECT_EQ(o.inGutterAtPins, c.gutter == 1) << c.what;
        }
        if (c.least >= 6) centredTotal += o.down;
    }
    // Over the throws at the pocket most pins go: strikes or a few left standing.
    EXPECT_GE(centredTotal, 5 * 8);
}

TEST_F(PinPhysicsTest, TheSameThrowGivesTheSamePins) {
    Outcome first = Throw(0.04f, 0.1f);
    Outcome second = Throw(0.04f, 0.1f);
    ASSERT_GT(first.down, 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(first.pins[i].position, second.pins[i].position) << i;
        const Quaternion& a = first.pins[i].rotation;
        const Quaternion& b = second.pins[i].rotation;
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << i;
    }
}
}  // namespace
