#include "content/venue/Venue.h"

#include <cmath>

#include "content/venue/VenueLayout.h"
#include "content/venue/VenueMaterials.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"

namespace {
using L = VenueLayout;

constexpr float kSlab = 0.1f;      // thickness of the sloped floors
constexpr float kOverlap = 0.01f;  // how far a sloped floor reaches past its edge lines

void AddBox(Transform* root, const char* name, const Vector3& center, const Vector3& size,
            const Quaternion& rotation, const PhysicMaterial& material) {
    GameObject* go = GameObject::Create(name, root);
    go->transform()->SetLocalPosition(center);
    go->transform()->SetLocalRotation(rotation);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->material = material;
}

// An axis-aligned block between two corners.
void AddBlock(Transform* root, const char* name, const Vector3& min, const Vector3& max,
              const PhysicMaterial& material) {
    AddBox(root, name, (min + max) * 0.5f, max - min, Quaternion::identity(), material);
}

// A sloped floor whose top face runs from edge line a to edge line b (both level along `across`,
// spanning `span` units that way). It reaches a little past both lines so neighbours join
// without a gap.
void AddSlope(Transform* root, const char* name, const Vector3& a, const Vector3& b, const Vector3& across,
              float span, const PhysicMaterial& material) {
    const Vector3 d = (b - a).normalized();
    Vector3 up = Vector3::Cross(across, d).normalized();
    if (up.y < 0) up = -up;
    const Vector3 center = (a + b) * 0.5f - up * (kSlab * 0.5f);
    AddBox(root, name, center, {(b - a).magnitude() + 2.0f * kOverlap, kSlab, span},
           Quaternion::LookRotation(across, up), material);
}
}  // namespace

Vector3 GutterPoint(int i) {
    const float angle = Mathf::PI * (1.0f + float(i) / float(L::kGutterSegments));
    return {L::kGutterRadius * std::cos(angle), L::kGutterRadius * std::sin(angle), 0.0f};
}

GameObject* BuildVenue(Transform* parent) {
    GameObject* root = GameObject::Create("Venue", parent);
    if (root->scene()) root->scene()->GetSystem<PhysicsWorld>().SetGravity({0.0f, -L::kGravity, 0.0f});
    Transform* r = root->transform();

    const float top = L::kLaneTop;
    const float lane = L::kLaneHalfWidth;
    const float outer = L::kGutterOuterX;
    const float wall = outer + 0.1f;
    const float pit = L::kPitFloorTop;
    const float kick = top + L::kKickbackHeight;
    // The lane and deck slabs reach down to the pit floor so nothing slides under them.
    AddBlock(r, "Approach", {-1.2f, top - 0.2f, L::kFoulLineZ - 4.0f}, {1.2f, top, L::kFoulLineZ},
             VenueMaterials::kLane);
    AddBlock(r, "Lane", {-lane, pit, L::kFoulLineZ}, {lane, top, L::kDeckStartZ}, VenueMaterials::kLane);
    AddBlock(r, "PinDeck", {-lane, pit, L::kDeckStartZ}, {lane, top, L::kPitEdgeZ}, VenueMaterials::kLane);

    // Gutters, running on to the pit: rounded channels built from flat strips along the curve.
    const float length = L::kPitEdgeZ - L::kFoulLineZ;
    const float midZ = (L::kPitEdgeZ + L::kFoulLineZ) * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* gutter = GameObject::Create(side < 0 ? "GutterLeft" : "GutterRight", r);
        gutter->transform()->SetLocalPosition({side * L::kGutterX, top, midZ});
        // Strips overlap their neighbours; the one at the lane's edge is cut back so that it stands no
        // higher than the lane there.
        const int laneSide = side < 0 ? L::kGutterSegments - 1 : 0;
        for (int i = 0; i < L::kGutterSegments; ++i) {
            Vector3 a = GutterPoint(i), b = GutterPoint(i + 1);
            if (i == laneSide) (side < 0 ? b : a) += (side < 0 ? a - b : b - a).normalized() * kOverlap;
            AddSlope(gutter->transform(), "Strip", a, b, Vector3::forward(), length, VenueMaterials::kGutter);
        }
    }
    AddBlock(r, "GutterWallLeft", {-wall, pit, L::kFoulLineZ}, {-outer, top + 0.04f, L::kKickbackStartZ},
             VenueMaterials::kGutter);
    AddBlock(r, "GutterWallRight", {outer, pit, L::kFoulLineZ}, {wall, top + 0.04f, L::kKickbackStartZ},
             VenueMaterials::kGutter);

    // Pit, falling away to the back wall between the kickbacks.
    const float pitLength = L::kBackWallZ - L::kPitEdgeZ;
    const float pitBack = pit - std::tan(L::kPitSlopeDegrees * Mathf::Deg2Rad) * pitLength;
    AddSlope(r, "Pit", {0.0f, pit, L::kPitEdgeZ}, {0.0f, pitBack, L::kBackWallZ}, Vector3::right(),
             2.0f * outer, VenueMaterials::kPit);
    // Kickbacks: their front ends are cut at 45 degrees, facing out, so a ball rolling on a gutter
    // wall or beside the lane is turned aside instead of held short of the pit.
    constexpr float kCut = 0.1f;
    const float bottom = L::kCatchFloorTop;
    for (float side : {-1.0f, 1.0f}) {
        const bool right = side > 0;
        // Its lane-side corner stays behind the gutter's outer lip, out of the way of a ball in the gutter.
        const float thickness = 0.05f;
        const float clear = thickness * 0.5f;
        const Vector3 inner{side * (outer + clear), 0, L::kKickbackStartZ};
        const Vector3 back{side * (wall + clear), 0, L::kKickbackStartZ + kCut};
        const Vector3 into = Vector3{-side, 0, 1}.normalized();
        const Vector3 center =
            (inner + back) * 0.5f + into * (thickness * 0.5f) + Vector3{0, (bottom + kick) * 0.5f, 0};
        AddBox(r, right ? "KickbackFrontRight" : "KickbackFrontLeft", center,
               {(back - inner).magnitude(), kick - bottom, thickness}, Quaternion::LookRotation(into),
               VenueMaterials::kKickback);
        const float x0 = right ? outer : -wall, x1 = right ? wall : -outer;
        AddBlock(r, right ? "KickbackRight" : "KickbackLeft", {x0, bottom, L::kKickbackStartZ + kCut},
                 {x1, kick, L::kBackWallZ}, VenueMaterials::kKickback);
    }
    AddBlock(r, "BackWall", {-wall, L::kCatchFloorTop, L::kBackWallZ},
             {wall, top + 0.8f, L::kBackWallZ + 0.1f}, VenueMaterials::kPit);
    AddBlock(r, "CatchFloor", {-6.0f, L::kCatchFloorTop - 0.2f, -16.0f}, {6.0f, L::kCatchFloorTop, 14.0f},
             VenueMaterials::kPit);
    return root;
}
