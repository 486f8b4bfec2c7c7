/*
 * Builds one flat strip as a child of the ball and, each LateUpdate, either hides it or lays it
 * from the ball's front edge to just short of the head pin. As a child it inherits the ball's
 * rotation and scale, so both are undone on every visible frame.
 */
#include "content/AimGuide.h"

#include <memory>

#include "bowling/BallRoll.h"
#include "content/venue/VenueLayout.h"
#include "core/GlobalVariable.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/platform/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"

namespace {
using L = VenueLayout;

constexpr float kWidth = 0.025f;
constexpr float kLift = 0.002f;        // over the lane, so the lane never covers it
constexpr float kShortOfPins = 0.15f;  // the line ends in front of the head pin

std::shared_ptr<Material> LineMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<Material>(ShaderKind::Transparent);
        m->color = {1.0f, 1.0f, 1.0f, 0.4f};
        return m;
    }();
    return material;
}
}  // namespace

void AimGuide::Awake() {
    ball_ = GetComponent<BallRoll>();
    GameObject* go = GameObject::Create("AimLine", transform);
    line_ = go->AddComponent<MeshRenderer>();
    // One unit long along z, stretched to the pins each frame.
    static const auto mesh = std::make_shared<Mesh>(MeshBuilder::Plane(kWidth, 1.0f));
    line_->mesh = mesh;
    line_->sharedMaterial = LineMaterial();
    line_->reflected = false;
    line_->SetEnabled(false);
}

void AimGuide::LateUpdate() {
    if (!line_) return;
    const Vector3 at = transform->position();
    const float from = at.z + L::kBallRadius;
    const float to = L::kHeadPinZ - kShortOfPins;
    // The to > from test drops the line once the ball is too near the pins, where the length would
    // be zero or negative.
    const bool show = ball_ && !BallRoll::pushed && !GlobalVariable::isGameOver && to > from &&
                      Settings::GetBool(kSetting, true);
    line_->SetEnabled(show);
    if (!show) return;
    Transform* t = line_->transform;
    t->SetRotation(Quaternion::identity());
    t->SetPosition({at.x, L::kLaneTop + kLift, (from + to) * 0.5f});
    const Vector3 parentScale = transform->lossyScale();
    // World size divided by parent scale: a 4 unit line under a ball scaled 0.5 gets local z 8,
    // and 0.5 * 8 gives 4 again.
    t->SetLocalScale({1.0f / parentScale.x, 1.0f / parentScale.y, (to - from) / parentScale.z});
}
