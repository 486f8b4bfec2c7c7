/*
 * Supplies the builders for the balls, the ball shadow and the pin racks, and registers them under
 * the names the game asks for. Single-player, LAN and versus templates share the same construction
 * and differ only in the component types passed as template arguments. Meshes and materials are
 * made on first use and shared, so another instance adds objects but no new geometry.
 */
#include "content/BowlingPrefabs.h"

#include "bowling/BallController.h"
#include "bowling/BottleManage.h"
#include "bowling/Bowl.h"
#include "content/AimGuide.h"
#include "content/venue/BowlingBall.h"
#include "content/venue/PinRack.h"
#include "content/venue/VenueLayout.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "lan/MultiPlayerBallController.h"
#include "lan/MultiPlayerBottleManage.h"
#include "lan/MultiPlayerBowl.h"
#include "versus/VSPlayerBallController.h"
#include "versus/VSPlayerBowl.h"
#include "versus/VSPlayerBowlManage.h"

namespace {
// The shader slot the ball and pin textures go in.
constexpr const char* kLooksSlot = "_node_9046";
// 2.6 radii make the shadow's side 1.3 times the ball's diameter.
constexpr float kShadowSize = 2.6f * VenueLayout::kBallRadius;

void AddRenderer(GameObject* go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->sharedMaterial = std::move(material);
}

// A ball template: the ball with its thrower, `Controller`, named as the pool template, and the aim
// line a player throws along.
template <class Controller>
GameObject* BuildBowl(Transform* parent, const char* name) {
    GameObject* ball = BuildBall(parent);
    ball->name = name;
    // Each Controller type gets its own static, so the three kinds of ball hold one mesh apiece,
    // however many balls are built.
    static const auto mesh = std::make_shared<Mesh>(MeshBuilder::Sphere(VenueLayout::kBallRadius));
    AddRenderer(ball, mesh, SharedBallMaterial());
    ball->AddComponent<Controller>();
    ball->AddComponent<AimGuide>();
    return ball;
}

GameObject* BuildShadow(Transform* parent) {
    GameObject* shadow = GameObject::Create("BallShadow", parent);
    static const auto mesh = std::make_shared<Mesh>(MeshBuilder::Plane(kShadowSize, kShadowSize));
    static const auto material = std::make_shared<Material>(ShaderKind::BlobShadow);
    AddRenderer(shadow, mesh, material);
    return shadow;
}

// A rack template: the numbered pins, each with its fall test `Pin`, under the rack root `Manage`.
template <class Manage, class Pin>
GameObject* BuildBottle(Transform* parent, const char* name) {
    GameObject* root = GameObject::Create(name, parent);
    // Everything is in place before the rack wakes and records its rest positions.
    root->SetActive(false);
    static const auto mesh = std::make_shared<Mesh>(PinMesh());
    std::array<GameObject*, Rack::kPinCount> pins = BuildPinRack(root->transform());
    for (int i = 0; i < Rack::kPinCount; ++i) {
        AddRenderer(pins[i], mesh, SharedPinMaterial());
        // The root is still inactive here, so a pin has its index before it wakes. The index is
        // the position in the array from BuildPinRack, the same order that bottles keeps.
        pins[i]->AddComponent<Pin>()->index = i;
    }
    root->AddComponent<Manage>()->bottles = pins;
    root->SetActive(true);
    return root;
}
}  // namespace

// The static keeps the material alive for the whole run, so a look set on it carries over to balls
// built later.
std::shared_ptr<Material> SharedBallMaterial() {
    static const auto material = std::make_shared<Material>(ShaderKind::Lit, kLooksSlot);
    return material;
}

// Made with the same shader and slot as the ball's material but a separate object, so the pins can
// change looks without the balls.
std::shared_ptr<Material> SharedPinMaterial() {
    static const auto material = std::make_shared<Material>(ShaderKind::Lit, kLooksSlot);
    return material;
}

void RegisterBowlingPrefabs() {
    // The name is given twice: once as the key to instantiate by and once as the name of the built
    // object. Keep the two equal.
    Prefabs::Register("Bowl", [](Transform* p) { return BuildBowl<BallController>(p, "Bowl"); });
    Prefabs::Register("BallShadow", BuildShadow);
    Prefabs::Register("Bottle", [](Transform* p) { return BuildBottle<BottleManage, Bowl>(p, "Bottle"); });
    Prefabs::Register("BowlLan",
                      [](Transform* p) { return BuildBowl<MultiPlayerBallController>(p, "BowlLan"); });
    Prefabs::Register("BottleLan", [](Transform* p) {
        return BuildBottle<MultiPlayerBottleManage, MultiPlayerBowl>(p, "BottleLan");
    });
    Prefabs::Register("BowlVS", [](Transform* p) { return BuildBowl<VSPlayerBallController>(p, "BowlVS"); });
    Prefabs::Register("BottleVS", [](Transform* p) {
        return BuildBottle<VSPlayerBowlManage, VSPlayerBowl>(p, "BottleVS");
    });
}
