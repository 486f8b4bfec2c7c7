#include "content/venue/PinRack.h"

#include <string>

#include "content/venue/VenueLayout.h"
#include "content/venue/VenueMaterials.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/physics/LatheCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameObject.h"

namespace {
std::vector<Vector2> MakeProfile() {
    // (height, diameter) in inches of a regulation pin, base to crown. The base rim is doubled
    // so the flat base keeps a sharp edge.
    const float inches[][2] = {{0.0f, 0.0f},      {0.0f, 2.031f},   {0.0f, 2.031f},    {0.75f, 2.828f},
                               {2.25f, 3.906f},   {3.375f, 4.510f}, {4.5f, 4.766f},    {5.875f, 4.563f},
                               {7.25f, 3.703f},   {8.625f, 2.472f}, {9.375f, 1.965f},  {10.0f, 1.797f},
                               {10.875f, 1.870f}, {11.75f, 2.170f}, {12.625f, 2.475f}, {13.5f, 2.547f},
                               {14.375f, 2.2f},   {14.8f, 1.5f},    {15.0f, 0.0f}};
    std::vector<Vector2> profile;
    for (const auto& p : inches)
        profile.push_back({p[1] * 0.5f / 48.0f, p[0] / 48.0f - VenueLayout::kPinCenterHeight});
    return profile;
}

// Moments of inertia of a solid of the profile's shape about its centre of mass, with the given
// mass: thin discs, each r^2/4 about a diameter plus its offset squared, r^2/2 about the axis.
Vector3 LatheInertia(const std::vector<Vector2>& profile, float mass) {
    double volume = 0, across = 0, along = 0;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vector2 a = profile[i], b = profile[i + 1];
        constexpr int kSlices = 16;
        for (int k = 0; k < kSlices; ++k) {
            const double t = (k + 0.5) / kSlices;
            const double r = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
            const double dv = r * r * (b.y - a.y) / kSlices;  // pi cancels out
            volume += dv;
            across += dv * (r * r / 4 + y * y);
            along += dv * r * r / 2;
        }
    }
    if (volume <= 0) return {};
    const double k = mass / volume;
    return {float(across * k), float(along * k), float(across * k)};
}
}  // namespace

const std::vector<Vector2>& PinProfile() {
    static const std::vector<Vector2> profile = MakeProfile();
    return profile;
}

Mesh PinMesh(int segments) {
    Mesh m = MeshBuilder::Lathe(PinProfile(), segments);
    m.name = "Pin";
    // The pin maps run v by height, from the crown (0) to the base (1).
    const float base = PinProfile().front().y, crown = PinProfile().back().y;
    for (size_t i = 0; i < m.vertices.size(); ++i) m.uv[i].y = (crown - m.vertices[i].y) / (crown - base);
    return m;
}

namespace {
// The physics outline: the profile points that shape it (the neck and the small steps between
// these lie inside, within 2 mm), turned in eight sides. A handful of points keeps a pin's contacts
// cheap; the octagonal section also lets a fallen pin roll a little unevenly, as a real one does.
std::vector<Vector2> Outline() {
    constexpr int kOutline[] = {1, 4, 6, 7, 8, 15, 17, 18};
    std::vector<Vector2> outline;
    for (int i : kOutline) outline.push_back(PinProfile()[i]);
    return outline;
}
}  // namespace

GameObject* BuildPin(int index, Transform* parent) {
    GameObject* pin = GameObject::Create("Pin" + std::to_string(index), parent);
    pin->tag = "Bowl";
    pin->transform()->localPosition = VenueLayout::PinRestPosition(index);
    auto* outline = pin->AddComponent<LatheCollider>();
    static const std::vector<Vector2> outlinePoints = Outline();
    outline->profile = outlinePoints;
    outline->sides = 8;
    outline->material = VenueMaterials::kPin;
    auto* body = pin->AddComponent<Rigidbody>();
    body->SetMass(VenueLayout::kPinMass);
    static const Vector3 inertia = LatheInertia(PinProfile(), VenueLayout::kPinMass);
    body->SetInertiaTensor(inertia);
    body->SetDrag(VenueMaterials::kPinDrag);
    body->SetAngularDrag(VenueMaterials::kPinAngularDrag);
    return pin;
}

std::array<GameObject*, 10> BuildPinRack(Transform* parent) {
    std::array<GameObject*, 10> pins{};
    for (int i = 0; i < 10; ++i) pins[i] = BuildPin(i, parent);
    return pins;
}
