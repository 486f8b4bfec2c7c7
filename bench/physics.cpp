// One fixed step of the full rack and the ball while the ball is among the pins: the engine's
// PhysicsWorld (pose sync, transforms, contact events) against a bare Bullet world holding the
// same bodies, stepped the same way, and the pins' outline against the 49-point convex hull of
// the same solid that they used to have. Then what the pins do: pins down, strikes and pins
// felled by other pins over sets of throws, with either pin shape.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bowling/RackPin.h"
#include "content/venue/BowlingBall.h"
#include "content/venue/PinRack.h"
#include "content/venue/Venue.h"
#include "content/venue/VenueLayout.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/LatheCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"

namespace {
using L = VenueLayout;
constexpr float kDt = 0.005f;
constexpr float kSpeed = 6.2f;  // the ball's speed when it reaches the pins
// The impact window: from just before the head pin until the ball leaves (0.3 s).
constexpr int kSteps = 60;
constexpr int kScene = 90;

// Pins scatter chaotically, so each measurement runs over several throws across the pocket.
constexpr float kOffsets[] = {-0.08f, -0.05f, -0.02f, 0.0f, 0.02f, 0.05f, 0.08f, 0.11f};

// A fresh scene with the ball rolling just short of the head pin.
Rigidbody* SetUpImpact(float x) {
    SceneManager::LoadScene(kScene);
    PhysicsWorld& world = SceneManager::GetActiveScene()->GetSystem<PhysicsWorld>();
    GameObject* ball = GameObject::Find("Bowl");
    ball->transform()->localPosition = {x, L::kLaneTop + L::kBallRadius, L::kHeadPinZ - 0.3f};
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetKinematic(false);
    body->SetVelocity({0, 0, kSpeed});
    // Builds the bodies without stepping, so both worlds start from the same state.
    world.FixedStep(0);
    return body;
}

enum PinShape { kOutline, kHull };

// The pins as a convex hull of the vertices their outline collider turns: the same solid.
void MakeHullPins(const std::array<GameObject*, 10>& pins) {
    for (GameObject* pin : pins) {
        auto* outline = pin->GetComponent<LatheCollider>();
        auto* hull = pin->AddComponent<ConvexHullCollider>();
        hull->points = MeshBuilder::Lathe(outline->profile, outline->sides).vertices;
        hull->material = outline->material;
        outline->SetEnabled(false);
    }
}

void RegisterImpactScene(PinShape shape = kOutline) {
    Debug::SetEcho(false);
    Runtime::Reset();
    SceneManager::RegisterScene(kScene, "Impact", [shape](Scene&) {
        BuildVenue();
        GameObject* rack = GameObject::Create("Bottle");
        rack->transform()->localPosition = L::kRackPosition;
        const auto pins = BuildPinRack(rack->transform());
        if (shape == kHull) MakeHullPins(pins);
        BuildBall();
    });
}

void BM_EngineImpactStep(benchmark::State& state) {
    RegisterImpactScene(PinShape(state.range(0)));
    state.SetLabel(state.range(0) == kHull ? "49-point hull pins" : "outline pins");
    int throwIndex = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Rigidbody* ball = SetUpImpact(kOffsets[throwIndex++ % std::size(kOffsets)]);
        PhysicsWorld& world = SceneManager::GetActiveScene()->GetSystem<PhysicsWorld>();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            ball->MovePosition(ball->position() + Vector3(0, 0, kSpeed * kDt));
            world.FixedStep(kDt);
        }
    }
    state.counters["step"] = benchmark::Counter(double(state.iterations()) * kSteps,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Runtime::Reset();
}
BENCHMARK(BM_EngineImpactStep)
    ->Arg(kHull)
    ->Arg(kOutline)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(std::size(kOffsets) * 12);

// The same bodies in a library world of their own, set up as the engine sets its own up (same
// shapes, masses, materials and solver settings), the ball driven by setting its velocity each
// step as the engine does for a move.
struct BareWorld {
    BulletWorld library;
    btDiscreteDynamicsWorld& world = library.world();
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* ball = nullptr;

    explicit BareWorld(btDiscreteDynamicsWorld& from) {
        world.setGravity(from.getGravity());
        auto& objects = from.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            btRigidBody* src = btRigidBody::upcast(objects[i]);
            const btScalar mass = src->getInvMass() > 0 ? 1 / src->getInvMass() : 0;
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, src->getCollisionShape(),
                                                          src->getLocalInertia());
            info.m_startWorldTransform = src->getWorldTransform();
            info.m_friction = src->getFriction();
            info.m_rollingFriction = src->getRollingFriction();
            info.m_spinningFriction = src->getSpinningFriction();
            info.m_restitution = src->getRestitution();
            info.m_linearDamping = src->getLinearDamping();
            info.m_angularDamping = src->getAngularDamping();
            info.m_linearSleepingThreshold = src->getLinearSleepingThreshold();
            info.m_angularSleepingThreshold = src->getAngularSleepingThreshold();
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(src->getCollisionFlags());
            body->setCcdMotionThreshold(src->getCcdMotionThreshold());
            body->setCcdSweptSphereRadius(src->getCcdSweptSphereRadius());
            body->setLinearVelocity(src->getLinearVelocity());
            body->setAngularVelocity(src->getAngularVelocity());
            body->setActivationState(src->getActivationState());
            body->setDeactivationTime(src->getDeactivationTime());
            world.addRigidBody(body.get());
            if (src->getCcdMotionThreshold() > 0) ball = body.get();
            bodies.push_back(std::move(body));
        }
    }
    ~BareWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
};

void BM_BareBulletImpactStep(benchmark::State& state) {
    RegisterImpactScene();
    int throwIndex = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SetUpImpact(kOffsets[throwIndex++ % std::size(kOffsets)]);
        auto bare =
            std::make_unique<BareWorld>(SceneManager::GetActiveScene()->GetSystem<PhysicsWorld>().bullet());
        btRigidBody* ball = bare->ball;
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            // The engine's move: the velocity that reaches the target, keeping the fall.
            const btVector3 at = ball->getWorldTransform().getOrigin();
            btVector3 v = ((at + btVector3(0, 0, kSpeed * kDt)) - at) / kDt;
            const btVector3 down = ball->getGravity().normalized();
            v += down * ball->getLinearVelocity().dot(down);
            ball->setLinearVelocity(v);
            ball->activate(true);
            bare->world.stepSimulation(kDt, 0);
        }
        state.PauseTiming();
        bare.reset();
        state.ResumeTiming();
    }
    state.counters["step"] = benchmark::Counter(double(state.iterations()) * kSteps,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Runtime::Reset();
}
BENCHMARK(BM_BareBulletImpactStep)->Unit(benchmark::kMillisecond)->Iterations(std::size(kOffsets) * 12);
}  // namespace

namespace {
// A fresh scene with the ball at the foul line at x and the bodies built.
Rigidbody* PlaceBall(float x) {
    SceneManager::LoadScene(kScene);
    GameObject* ball = GameObject::Find("Bowl");
    ball->transform()->localPosition = {x, L::kBallStart.y, L::kBallStart.z};
    SceneManager::GetActiveScene()->GetSystem<PhysicsWorld>().FixedStep(0);
    return ball->GetComponent<Rigidbody>();
}

// Rolls the ball the way the game rolls it (0.02 s steps, 0.005 s once the pin camera takes
// over, speed 4.5 growing by 0.5 a second, spun forwards) until it leaves, then steps the two
// seconds the game waits. Returns the simulated seconds.
double RollBall(Rigidbody* body) {
    PhysicsWorld& world = SceneManager::GetActiveScene()->GetSystem<PhysicsWorld>();
    body->SetKinematic(false);
    float dt = 0.02f, speed = 4.5f, t = 0;
    while (body->gameObject->activeSelf() && t < 10.0f) {
        speed += 0.5f * dt;
        body->MoveRotation(body->rotation() * Quaternion::Euler(Vector3(100, 0, 0) * (dt * speed * 2.8f)));
        body->MovePosition(body->position() + Vector3(0, 0, speed * dt));
        world.FixedStep(dt);
        t += dt;
        if (body->position().z >= L::kCameraSwitchZ) dt = 0.005f;
        if (body->position().z >= L::kOutOfAreaZ) body->gameObject->SetActive(false);
    }
    for (float wait = 0; wait < 2.0f; wait += dt) world.FixedStep(dt);
    return t + 2.0;
}

// A whole throw as the game plays it, from release to the end of the two-second wait: simulated
// seconds per second of wall time is the counter to read.
void BM_WholeThrow(benchmark::State& state) {
    RegisterImpactScene();
    int throwIndex = 0;
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Rigidbody* ball = PlaceBall(kOffsets[throwIndex++ % std::size(kOffsets)]);
        state.ResumeTiming();
        simulated += RollBall(ball);
    }
    state.counters["realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    Runtime::Reset();
}
BENCHMARK(BM_WholeThrow)->Unit(benchmark::kMillisecond)->Iterations(std::size(kOffsets) * 4);

// Marks a pin the ball touched.
class BallTouch : public Component {
public:
    bool touched = false;
    void OnCollisionEnter(const Collision& c) override { touched = touched || c.CompareTag("Ball"); }
};

// Throws along the lane at evenly spaced x across one or two bands (mirrored about the centre):
// the head pin full on, the pocket either side, the rack's edges.
struct ThrowSet {
    const char* name;
    float from, to;
    bool mirrored;
};
constexpr ThrowSet kThrowSets[] = {
    {"centred", -0.03f, 0.03f, false}, {"pocket", 0.04f, 0.08f, true}, {"edge", 0.30f, 0.38f, true}};
constexpr int kThrowsPerSet = 96;

// Per throw: pins down, strikes (as a share of the throws) and carry, the pins down that the
// ball never touched. Time is not the figure here.
void BM_PinAction(benchmark::State& state) {
    RegisterImpactScene(PinShape(state.range(0)));
    const ThrowSet& set = kThrowSets[state.range(1)];
    state.SetLabel(std::string(state.range(0) == kHull ? "49-point hull pins, " : "outline pins, ") +
                   set.name);
    int down = 0, strikes = 0, carried = 0, throws = 0;
    for (auto _ : state) {
        for (int i = 0; i < kThrowsPerSet; ++i, ++throws) {
            const int bands = set.mirrored ? 2 : 1, perBand = kThrowsPerSet / bands;
            const float x = set.from + (set.to - set.from) * float(i / bands) / float(perBand - 1);
            const bool left = set.mirrored && i % 2;
            Rigidbody* ball = PlaceBall(left ? -x : x);
            std::array<GameObject*, 10> pins{};
            std::array<BallTouch*, 10> touch{};
            for (int p = 0; p < 10; ++p) {
                pins[p] = GameObject::Find("Bottle/Pin" + std::to_string(p));
                touch[p] = pins[p]->AddComponent<BallTouch>();
            }
            RollBall(ball);
            int fallen = 0;
            for (int p = 0; p < 10; ++p) {
                if (!RackPin::IsDown(pins[p]->transform()->localRotation)) continue;
                ++fallen;
                carried += !touch[p]->touched;
            }
            down += fallen;
            strikes += fallen == 10;
        }
    }
    state.counters["pins"] = double(down) / throws;
    state.counters["strike_pct"] = 100.0 * strikes / throws;
    state.counters["carry"] = double(carried) / throws;
    Runtime::Reset();
}
BENCHMARK(BM_PinAction)
    ->ArgsProduct({{kHull, kOutline}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
}  // namespace
