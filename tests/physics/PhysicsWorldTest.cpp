/*
 * Checks how colliders and rigid bodies behave in the scene's physics world: driven and released
 * bodies, contact callbacks, pooling, sleep, resting heights and motion settings. A test builds
 * objects with the fixture's helpers, advances time, then compares transforms and velocities with
 * values worked out by hand. Time moves in two ways: Run steps the physics world alone, while Step
 * runs whole frames, which deferred work such as destruction needs. Tests that loop over cases
 * call Runtime::Reset first, so objects and pointers from one case must not be used in the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/MeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CompoundCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/LatheCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {
// Seconds per fixed step: 50 steps make one second, the basis for the distances expected below.
constexpr float kStep = 0.02f;

// Keeps what the engine reports to the object it sits on. Both lists grow together, so the same
// index in each means the same contact.
struct ContactLog : Component {
    std::vector<std::string> tags;
    std::vector<Collision> contacts;
    void OnCollisionEnter(const Collision& c) override {
        tags.push_back(c.tag());
        contacts.push_back(c);
    }
};

class PhysicsWorldTest : public SceneFixture {
protected:
    // Looked up anew on each call, so it follows the active scene after a Runtime::Reset instead
    // of holding on to an earlier world.
    PhysicsWorld& world() { return SceneManager::GetActiveScene()->GetSystem<PhysicsWorld>(); }
    void Run(int steps, float dt = kStep) {
        for (int i = 0; i < steps; ++i) world().FixedStep(dt);
    }

    // A static floor whose top is at y = 0.
    GameObject* Floor(const std::string& tag = "Untagged") {
        GameObject* go = GameObject::Create("Floor");
        go->tag = tag;
        // Half of the height 1 above a centre at -0.5 puts the top at 0. Having no Rigidbody is
        // what makes the floor static.
        go->transform()->localPosition = {0, -0.5f, 0};
        go->AddComponent<BoxCollider>()->size = {20, 1, 20};
        return go;
    }
    GameObject* Ball(const Vector3& at, bool kinematic, const std::string& tag = "Ball") {
        GameObject* go = GameObject::Create("Ball");
        go->tag = tag;
        go->transform()->localPosition = at;
        // With this radius a ball resting on the floor has its centre at y = 0.1.
        go->AddComponent<SphereCollider>()->radius = 0.1f;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(4.5f);
        rb->SetKinematic(kinematic);
        return go;
    }
    // An upright block standing on the floor, like a pin.
    GameObject* Block(const Vector3& at) {
        GameObject* go = GameObject::Create("Block");
        go->tag = "Bowl";
        go->transform()->localPosition = at;
        // Half of 0.3 is 0.15, so a block placed at y = 0.15 just stands on the floor.
        go->AddComponent<BoxCollider>()->size = {0.1f, 0.3f, 0.1f};
        go->AddComponent<Rigidbody>()->SetMass(1.0f);
        return go;
    }
};

TEST_F(PhysicsWorldTest, KinematicBodyFollowsItsMovesAndKeepsTheirSpeedWhenReleased) {
    Floor();
    GameObject* ball = Ball({0, 1, 0}, true);
    auto* rb = ball->GetComponent<Rigidbody>();
    Run(10);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, 1.0f) << "gravity moved a kinematic body";

    for (int i = 0; i < 10; ++i) {
        // Moves 2 x 0.02 = 0.04 a step, so ten steps reach z = 0.4. The body's velocity is
        // expected to follow from these moves: 0.04 / 0.02 = 2.
        rb->MovePosition(rb->position() + Vector3(0, 0, 2) * kStep);
        Run(1);
    }
    EXPECT_NEAR(ball->transform()->position().z, 0.4f, 1e-5f);
    EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-3f);

    rb->SetKinematic(false);
    Run(5);
    // Nothing pushes the body any more: five steps at the kept speed of 2 add 0.2 to the 0.4
    // already covered.
    EXPECT_NEAR(ball->transform()->position().z, 0.6f, 0.01f) << "the released body lost its speed";
    EXPECT_LT(ball->transform()->position().y, 0.99f) << "the released body does not fall";

    rb->SetKinematic(true);
    const Vector3 held = ball->transform()->position();
    Run(10);
    // Compared exactly: the body was moving at about 2 when it turned kinematic, and none of that
    // speed may carry on.
    EXPECT_EQ(ball->transform()->position(), held);
}

TEST_F(PhysicsWorldTest, PooledBodyForgetsTheMoveAskedBeforeItWentAway) {
    GameObject* ball = Ball({0, 1, 0}, true);
    auto* rb = ball->GetComponent<Rigidbody>();
    Run(1);
    // Leaves a target at z = 9 pending when the object is switched off. Were it kept, the body
    // would head there on its return instead of staying at -9.
    rb->MovePosition({0, 1, 9});
    ball->SetActive(false);  // back to the pool in the same step
    Run(1);
    ball->transform()->SetPosition({0, 1, -9});
    ball->SetActive(true);
    Run(1);
    EXPECT_NEAR(ball->transform()->position().z, -9.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, BodiesMovedByPositionStrikeWithTheirMomentum) {
    struct Case {
        const char* how;
        bool moveByBody;
        // Bounds on the block's highest forward speed. The ball is driven at 5, so 4.5 asks for
        // nearly its full speed, and 10 is twice it, what a light body can gain at most from a
        // fully elastic hit by a far heavier one.
        float least;
        float most;
    };
    // A body placed by its transform teleports: the block is only pushed out of the way.
    const Case cases[] = {{"MovePosition", true, 4.5f, 10.0f}, {"transform", false, 0.0f, 0.5f}};
    for (const Case& c : cases) {
        Runtime::Reset();
        Floor();
        GameObject* block = Block({0, 0.15f, 0.5f});
        GameObject* ball = Ball({0, 0.15f, 0}, true);
        auto* rb = ball->GetComponent<Rigidbody>();
        float fastest = 0;
        for (int i = 0; i < 10; ++i) {
            // Advances 0.1 a step. The ball's front starts at z = 0.1 and the block's near face is
            // at 0.45, so they meet in the fourth step and the ten steps carry the ball well
            // through.
            const Vector3 next = rb->position() + Vector3(0, 0, 5) * kStep;
            if (c.moveByBody)
                rb->MovePosition(next);
            else
                ball->transform()->SetPosition(next);
            Run(1);
            // The peak is kept because the block may slow down again before the loop ends.
            fastest = std::max(fastest, block->GetComponent<Rigidbody>()->velocity().z);
        }
        EXPECT_GE(fastest, c.least) << c.how;
        EXPECT_LE(fastest, c.most) << c.how;
    }
}

TEST_F(PhysicsWorldTest, DynamicBodyDrivenSidewaysStillFalls) {
    Floor();
    GameObject* ball = Ball({0, 0.5f, 0}, false);
    auto* rb = ball->GetComponent<Rigidbody>();
    for (int i = 0; i < 50; ++i) {
        // The target repeats the current height, yet it must not hold the ball up: gravity still
        // has to bring it from 0.5 down to 0.1, its radius. Over 50 steps the sideways moves add
        // up to 0.5 in x and 2 in z.
        rb->MovePosition(rb->position() + Vector3(0.5f, 0, 2) * kStep);
        Run(1);
    }
    EXPECT_NEAR(ball->transform()->position().y, 0.1f, 0.005f);
    // Friction with the floor holds it back a little in each step it slides.
    EXPECT_NEAR(ball->transform()->position().z, 2.0f, 0.05f);
    EXPECT_NEAR(ball->transform()->position().x, 0.5f, 0.02f);
}

TEST_F(PhysicsWorldTest, CollisionEnterReachesBothObjectsOncePerContact) {
    GameObject* floor = Floor("Lane");
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* ball = Ball({0, 0.5f, 0}, false);
    auto* ballLog = ball->AddComponent<ContactLog>();

    Step(60);  // a second of frames: the ball lands and comes to rest on the floor
    // One entry after a second that includes lying on the floor shows that the callback comes when
    // contact begins, not in every step it lasts.
    ASSERT_EQ(ballLog->tags, std::vector<std::string>{"Lane"});
    ASSERT_EQ(floorLog->tags, std::vector<std::string>{"Ball"});
    const Collision& hit = ballLog->contacts[0];
    EXPECT_EQ(hit.gameObject, floor);
    // The floor has no Rigidbody, so the ball's record holds null here; code handling a collision
    // must allow for that.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(floorLog->contacts[0].rigidbody, ball->GetComponent<Rigidbody>());
    // Dropped 0.4 onto the floor: it meets it at about sqrt(2 g h), moving down.
    EXPECT_NEAR(hit.relativeVelocity.y, -std::sqrt(2 * 9.81f * 0.4f), 0.25f);
    // The normal points from the other object towards the one being told, so the two logs hold
    // opposite signs.
    EXPECT_NEAR(hit.normal.y, 1.0f, 0.01f);
    EXPECT_NEAR(floorLog->contacts[0].normal.y, -1.0f, 0.01f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);

    // Lifting the ball away ends the contact, so the second landing counts as a new one.
    ball->transform()->SetPosition({0, 0.5f, 0});
    Step(60);
    EXPECT_EQ(ballLog->tags.size(), 2u) << "a new contact after leaving the floor";
    EXPECT_EQ(floorLog->tags.size(), 2u);
}

TEST_F(PhysicsWorldTest, DeactivatedObjectLeavesTheSimulationAndComesBack) {
    Floor();
    GameObject* block = Block({0, 0.15f, 0.5f});
    GameObject* ball = Ball({0, 0.15f, 0}, true);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Run(1);
    ASSERT_TRUE(world().IsSimulated(block));
    const int bodies = world().bodyCount();

    // Gives the block a speed just before it is hidden, so that a velocity kept through the pause
    // would show when it comes back.
    block->GetComponent<Rigidbody>()->SetVelocity({0, 0, 3});
    block->SetActive(false);
    EXPECT_FALSE(world().IsSimulated(block));
    EXPECT_EQ(world().bodyCount(), bodies - 1);
    auto* rb = ball->GetComponent<Rigidbody>();
    for (int i = 0; i < 10; ++i) {
        // Carries the ball from z = 0 to 1, straight through the block's place at 0.5. At y = 0.15
        // its underside is 0.05 clear of the floor, so the floor cannot add to the log.
        rb->MovePosition(rb->position() + Vector3(0, 0, 5) * kStep);
        Run(1);
    }
    EXPECT_TRUE(ballLog->tags.empty()) << "the ball met a hidden block";
    EXPECT_FLOAT_EQ(block->transform()->position().z, 0.5f);

    block->SetActive(true);
    Run(1);
    EXPECT_TRUE(world().IsSimulated(block));
    EXPECT_EQ(world().bodyCount(), bodies);
    EXPECT_NEAR(block->transform()->position().y, 0.15f, 0.002f);
    // A single step of gravity gives at most about 0.196, just under the limit, while the earlier
    // speed of 3 would fail.
    EXPECT_LT(block->GetComponent<Rigidbody>()->velocity().magnitude(), 0.2f) << "it came back moving";

    GameObject::Destroy(block);
    Step();  // destroys happen at the end of the frame
    EXPECT_EQ(world().bodyCount(), bodies - 1);
}

TEST_F(PhysicsWorldTest, PoseSetByGameCodeIsTakenAtTheNextStep) {
    GameObject* floor = Floor();
    GameObject* rack = GameObject::Create("Rack");
    GameObject* block = Block({0, 0.15f, 0});
    block->transform()->SetParent(rack->transform());
    auto* rb = block->GetComponent<Rigidbody>();
    Run(1);
    rb->SetAngularVelocity({0, 0, 8});
    Run(50);
    // A quaternion's z is the sine of half the angle, so 0.3 means about 35 degrees. The block
    // tips over by itself past about 18, where its centre passes its lower edge.
    ASSERT_GT(std::fabs(block->transform()->localRotation.z), 0.3f) << "the block did not fall";

    // Stood back up where it stood, as a rack does between throws: it stays there, at rest.
    block->transform()->localPosition = {0, 0.15f, 0};
    // Only the transform is written. The next step must take over the pose and also drop the speed
    // left from the fall, or the block would topple again during the 100 steps.
    block->transform()->localRotation = Quaternion::identity();
    Run(1);
    EXPECT_NEAR((rb->position() - Vector3(0, 0.15f, 0)).magnitude(), 0.0f, 1e-3f);
    EXPECT_LT(rb->velocity().magnitude(), 0.2f);
    Run(100);
    EXPECT_LT((block->transform()->localPosition - Vector3(0, 0.15f, 0)).magnitude(), 1e-3f);
    EXPECT_LT(std::fabs(block->transform()->localRotation.z), 0.01f);

    // Moving the parent carries the body along.
    rack->transform()->localPosition = {1, 0, 2};
    Run(1);
    EXPECT_NEAR((rb->position() - Vector3(1, 0.15f, 2)).magnitude(), 0.0f, 2e-3f);

    // Lowering the floor under the resting block lets it fall onto it again.
    Run(30);
    // The block has to be asleep first, or the next lines would not show that moving the floor
    // wakes what rests on it. The floor's top drops to -0.1, so the block ends at -0.1 + 0.15 =
    // 0.05.
    ASSERT_TRUE(rb->IsSleeping());
    floor->transform()->localPosition = {0, -0.6f, 0};
    Run(30);
    EXPECT_NEAR(block->transform()->position().y, 0.05f, 2e-3f);
}

TEST_F(PhysicsWorldTest, ASleepingBodyStaysPutUntilWoken) {
    Floor();
    GameObject* ball = Ball({0, 0.1f, 0}, false);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetVelocity({1, 0, 0});
    Run(5);
    // The ball is still rolling here, so this puts it to sleep by request and not because it came
    // to rest.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    const Vector3 at = ball->transform()->position();
    Run(20);
    EXPECT_EQ(ball->transform()->position(), at);

    rb->WakeUp();
    rb->SetVelocity({1, 0, 0});
    Run(5);
    EXPECT_FALSE(rb->IsSleeping());
    // Five steps at speed 1 cover 0.1; asking for half of that leaves room for friction.
    EXPECT_GT(ball->transform()->position().x, at.x + 0.05f);
}

TEST_F(PhysicsWorldTest, EveryShapeComesToRestOnAMeshFloor) {
    struct Case {
        const char* shape;
        std::function<void(GameObject*)> add;
        float restHeight;  // of the object's origin
    };
    // The eight corners of a cube and its centre. The centre lies inside the hull and must not
    // change how the shape rests.
    const std::vector<Vector3> cube = {{-0.1f, -0.1f, -0.1f}, {0.1f, -0.1f, -0.1f}, {-0.1f, 0.1f, -0.1f},
                                       {0.1f, 0.1f, -0.1f},   {-0.1f, -0.1f, 0.1f}, {0.1f, -0.1f, 0.1f},
                                       {-0.1f, 0.1f, 0.1f},   {0.1f, 0.1f, 0.1f},   {0, 0, 0}};
    const Case cases[] = {
        {"sphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->radius = 0.1f; }, 0.1f},
        {"box",
         [](GameObject* g) {
             g->AddComponent<BoxCollider>()->size = {0.4f, 0.2f, 0.3f};
         },
         0.1f},
        {"capsule lying along x",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->radius = 0.05f;
             c->height = 0.4f;
             // Direction 0 lays the long axis along x, so the capsule rests on its side at its
             // radius, not at half its height.
             c->direction = 0;
         },
         0.05f},
        {"hull", [&](GameObject* g) { g->AddComponent<ConvexHullCollider>()->points = cube; }, 0.101f},
        {"lathe",
         [](GameObject* g) {
             g->AddComponent<LatheCollider>()->profile = {{0, -0.1f}, {0.1f, -0.1f}, {0.1f, 0.1f}, {0, 0.1f}};
         },
         0.101f},
        {"compound of two spheres",
         [](GameObject* g) {
             auto* compound = g->AddComponent<CompoundCollider>();
             for (float x : {-0.1f, 0.1f}) {
                 CompoundCollider::Part part;
                 part.radius = 0.05f;
                 part.position = {x, 0, 0};
                 compound->parts.push_back(part);
             }
         },
         0.05f},
        {"sphere off centre",
         [](GameObject* g) {
             auto* s = g->AddComponent<SphereCollider>();
             s->radius = 0.1f;
             // The sphere's centre is 0.1 above the origin and its radius is 0.1, so at rest the
             // origin is level with the floor.
             s->center = {0, 0.1f, 0};
         },
         0.0f},
        {"box scaled by two",
         [](GameObject* g) {
             // The scale applies to the collider too: a height of 0.1 doubled is 0.2, and half of
             // that is the expected 0.1.
             g->transform()->localScale = {2, 2, 2};
             g->AddComponent<BoxCollider>()->size = {0.2f, 0.1f, 0.2f};
         },
         0.1f},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        GameObject* floor = GameObject::Create("Floor");
        floor->AddComponent<MeshCollider>()->SetMesh(MeshBuilder::Plane(10, 10));
        GameObject* body = GameObject::Create(c.shape);
        body->transform()->localPosition = {0, 0.5f, 0};
        c.add(body);
        body->AddComponent<Rigidbody>();
        // Three seconds, enough to fall from 0.5 and settle, since both height and speed are
        // checked.
        Run(150);
        EXPECT_NEAR(body->transform()->position().y, c.restHeight, 0.004f) << c.shape;
        EXPECT_LT(body->GetComponent<Rigidbody>()->velocity().magnitude(), 0.01f) << c.shape;
    }
}

TEST_F(PhysicsWorldTest, BodySettingsShapeTheMotion) {
    struct Case {
        const char* setting;
        std::function<void(Rigidbody*)> apply;
        Vector3 expected;  // position after one second, from (0, 1, 0) moving at (1, 0, 0)
        float tolerance;
    };
    const Case cases[] = {
        {"free fall", [](Rigidbody*) {}, {1, 1 - 0.5f * 9.81f, 0}, 0.1f},
        {"no gravity", [](Rigidbody* rb) { rb->SetUseGravity(false); }, {1, 1, 0}, 1e-3f},
        {"height frozen",
         [](Rigidbody* rb) { rb->SetConstraints(RigidbodyConstraints::FreezePositionY); },
         {1, 1, 0},
         1e-3f},
        {"sideways frozen",
         [](Rigidbody* rb) { rb->SetConstraints(RigidbodyConstraints::FreezePositionX); },
         {0, 1 - 0.5f * 9.81f, 0},
         0.1f},
        // Half the speed lost each second: it covers 1/(2 ln 2) in the first.
        {"drag",
         [](Rigidbody* rb) {
             // Without gravity the height stays at 1, and the distance in x shows the drag alone.
             rb->SetUseGravity(false);
             rb->SetDrag(0.5f);
         },
         {0.72f, 1, 0},
         0.01f},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        GameObject* go = GameObject::Create(c.setting);
        go->transform()->localPosition = {0, 1, 0};
        go->AddComponent<SphereCollider>()->radius = 0.1f;
        auto* rb = go->AddComponent<Rigidbody>();
        c.apply(rb);
        // Set after the case's settings, so a frozen axis has to discard a speed given to it
        // later.
        rb->SetVelocity({1, 0, 0});
        Run(50);
        // Measures the whole offset, so drift on any axis counts. In free fall, adding 9.81 x 0.02
        // x 0.02 x n for steps 1 to 50 gives 5.00 against the formula's 4.905, which is why that
        // case allows 0.1.
        EXPECT_NEAR((go->transform()->position() - c.expected).magnitude(), 0.0f, c.tolerance) << c.setting;
    }
}
}  // namespace
