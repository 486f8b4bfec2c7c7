#include "content/venue/VenueDressing.h"

#include <array>
#include <cmath>
#include <string>

#include "content/venue/PinRack.h"
#include "content/venue/Venue.h"
#include "content/venue/VenueArt.h"
#include "content/venue/VenueLayout.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/GameObject.h"

namespace {
using L = VenueLayout;

// Lanes of the hall stand this far apart, centre to centre, with a capping between two of them.
constexpr float kLanePitch = 1.7f;
constexpr int kNeighbours = 2;  // on each side
constexpr float kHallHalfWidth = kLanePitch * (kNeighbours + 0.5f);
constexpr float kCeiling = 2.6f;
constexpr float kMaskingZ = 8.15f;
constexpr float kMaskingBottom = 0.95f;
constexpr float kMaskingHeight = 0.42f;
constexpr float kLaneLength = L::kPitEdgeZ - L::kFoulLineZ;
constexpr float kLaneMidZ = (L::kPitEdgeZ + L::kFoulLineZ) * 0.5f;
constexpr float kApproachLength = 4.0f;

std::shared_ptr<Material> Lit(Color color, float specular, float smoothness, float sheen = 0.1f) {
    auto m = std::make_shared<Material>(ShaderKind::Lit);
    m->color = color;
    m->specular = specular;
    m->smoothness = smoothness;
    m->sheen = sheen;
    return m;
}

std::shared_ptr<Material> Glow(Color color) {
    auto m = std::make_shared<Material>(ShaderKind::Unlit);
    m->color = color;
    return m;
}

std::shared_ptr<Material> Textured(std::shared_ptr<Texture2D> texture, Vector2 tiling) {
    auto m = Lit(Color::white(), 0.2f, 0.4f);
    m->SetMainTexture(std::move(texture));
    m->SetMainTextureScale(tiling);
    return m;
}

std::shared_ptr<Material> Flat(std::shared_ptr<Texture2D> texture, Vector2 tiling) {
    auto m = Glow({0.8f, 0.8f, 0.8f, 1});
    m->SetMainTexture(std::move(texture));
    m->SetMainTextureScale(tiling);
    return m;
}

// The materials of the hall, made once: the scenes of a run share them.
struct HallMaterials {
    // Polished metal gutters and light cappings: from the pin-side view, beside and below the deck,
    // they read as part of the lane instead of a dark mass.
    std::shared_ptr<Material> gutter = Lit({0.62f, 0.63f, 0.70f, 1}, 0.9f, 0.8f, 0.5f);
    std::shared_ptr<Material> capping = Lit({0.52f, 0.48f, 0.62f, 1}, 0.5f, 0.7f, 0.3f);
    std::shared_ptr<Material> cappingTop = Lit({0.58f, 0.54f, 0.68f, 1}, 0.4f, 0.6f, 0.3f);
    std::shared_ptr<Material> kickback = Lit({0.16f, 0.10f, 0.28f, 1}, 0.4f, 0.6f, 0.2f);
    // The kickbacks of the lane in play are clear acrylic: the pin-side view looks through them.
    std::shared_ptr<Material> acrylic = std::make_shared<Material>(ShaderKind::Transparent);
    std::shared_ptr<Material> pit = Glow({0.02f, 0.02f, 0.03f, 1});
    std::shared_ptr<Material> foulLine = Glow({0.55f, 0.05f, 0.08f, 1});
    std::shared_ptr<Material> lamp = Glow({1.0f, 0.93f, 0.8f, 1});
    std::shared_ptr<Material> neonPink = Glow({1.0f, 0.3f, 0.85f, 1});
    std::shared_ptr<Material> neonBlue = Glow({0.25f, 0.85f, 1.0f, 1});
    std::shared_ptr<Material> ceiling = Glow({0.06f, 0.06f, 0.1f, 1});
    std::shared_ptr<Material> approach = Textured(VenueArt::Approach(), {3.4f, 1.0f});
    // Far and dim: the walls and the masking unit's box need no lighting.
    std::shared_ptr<Material> wall = Flat(VenueArt::Wall(), {8.0f, 1.0f});
    std::shared_ptr<Material> maskingBox = Glow({0.07f, 0.06f, 0.1f, 1});
    std::shared_ptr<Material> masking = Textured(VenueArt::Masking(), {1, 1});
    std::shared_ptr<Material> neighbourPins = std::make_shared<Material>(ShaderKind::Lit);
    std::array<std::shared_ptr<Material>, 4> neighbourLanes;

    HallMaterials() {
        masking->emission = {0.55f, 0.55f, 0.55f, 1};
        acrylic->color = {0.55f, 0.35f, 1.0f, 0.18f};
        neighbourPins->SetMainTexture(Resources::Load<Texture2D>("Textures/PinTexture/ping1"));
        neighbourPins->specular = 0.6f;
        neighbourPins->smoothness = 0.8f;
        neighbourPins->sheen = 0.3f;
        // Wood lanes of the catalogue's first items.
        const int woods[] = {1, 2, 4, 3};
        for (size_t i = 0; i < neighbourLanes.size(); ++i) {
            auto m = Textured(
                Resources::Load<Texture2D>("Textures/LaneTexture/dl_" + std::to_string(woods[i])), {1, 3});
            m->specular = 0.6f;
            m->smoothness = 0.85f;
            m->sheen = 0.3f;
            neighbourLanes[i] = m;
        }
    }
};

const HallMaterials& Hall() {
    static const HallMaterials materials;
    return materials;
}

// Only what hangs over the lane shows in its lacquer (`reflected`): each reflected object is drawn
// once more for the mirror, so the rest of the hall stays out of it.
GameObject* Put(Transform* parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                std::shared_ptr<Material> material, Vector3 at, bool reflected = false) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = std::move(material);
    r->reflected = reflected;
    return go;
}

// The longest side of a cell of the lit meshes: their sheen is worked out per vertex.
constexpr float kShadeCell = 0.5f;

std::shared_ptr<Mesh> BoxMesh(Vector3 size) {
    return std::make_shared<Mesh>(MeshBuilder::Box(size, kShadeCell));
}

// The inside of a rounded gutter along the lane, on the curve its collider strips follow.
std::shared_ptr<Mesh> GutterMesh() {
    static const auto mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "Gutter";
        const float z = kLaneLength * 0.5f;
        const int rows = static_cast<int>(std::ceil(kLaneLength / kShadeCell));
        for (int i = 0; i <= L::kGutterSegments; ++i) {
            const Vector3 p = GutterPoint(i);
            const Vector3 normal = -p.normalized();
            const float u = float(i) / float(L::kGutterSegments);
            for (int j = 0; j <= rows; ++j) {
                const float v = float(j) / float(rows);
                m->vertices.push_back({p.x, p.y, z - 2 * z * v});
                m->normals.push_back(normal);
                m->uv.push_back({u, v});
            }
            if (i == 0) continue;
            for (int j = 0; j < rows; ++j) {
                // Column i - 1 (a) beside column i (b), row j towards the foul line.
                const auto a = static_cast<uint32_t>((i - 1) * (rows + 1) + j), b = a + uint32_t(rows + 1);
                m->indices.insert(m->indices.end(), {a + 1, a, b, a + 1, b, b + 1});
            }
        }
        return m;
    }();
    return mesh;
}

// Draws a part of the physical venue as the box its collider is.
void DrawPart(Transform* venue, const char* name, std::shared_ptr<Material> material) {
    Transform* part = venue->FindChild(name);
    if (!part) return;
    auto* box = part->gameObject()->GetComponent<BoxCollider>();
    if (!box) return;
    auto* r = part->gameObject()->AddComponent<MeshRenderer>();
    r->mesh = BoxMesh(box->size);
    r->sharedMaterial = std::move(material);
    r->reflected = false;
}

std::shared_ptr<Mesh> SharedPinMesh() {
    static const auto mesh = std::make_shared<Mesh>(PinMesh(16));
    return mesh;
}

// A lane of the hall beside the one in play: surface, gutters, kickbacks, pit and a standing rack.
void BuildNeighbour(Transform* root, float x, int look) {
    const HallMaterials& m = Hall();
    GameObject* lane = GameObject::Create("NeighbourLane", root);
    lane->transform()->SetLocalPosition({x, 0, 0});
    Transform* t = lane->transform();
    static const auto surface =
        std::make_shared<Mesh>(MeshBuilder::Plane(2 * L::kLaneHalfWidth, kLaneLength, kShadeCell));
    Put(t, "Surface", surface, m.neighbourLanes[static_cast<size_t>(look) % m.neighbourLanes.size()],
        {0, L::kLaneTop, kLaneMidZ});
    Put(t, "GutterLeft", GutterMesh(), m.gutter, {-L::kGutterX, L::kLaneTop, kLaneMidZ});
    Put(t, "GutterRight", GutterMesh(), m.gutter, {L::kGutterX, L::kLaneTop, kLaneMidZ});
    static const auto wall = BoxMesh({0.1f, 0.3f, kLaneLength});
    Put(t, "GutterWallLeft", wall, m.capping, {-L::kGutterOuterX - 0.05f, L::kLaneTop - 0.11f, kLaneMidZ});
    Put(t, "GutterWallRight", wall, m.capping, {L::kGutterOuterX + 0.05f, L::kLaneTop - 0.11f, kLaneMidZ});
    static const auto approach = BoxMesh({2 * (L::kGutterOuterX + 0.1f), 0.2f, kApproachLength});
    Put(t, "Approach", approach, m.approach, {0, L::kLaneTop - 0.1f, L::kFoulLineZ - kApproachLength * 0.5f});
    // Low enough that the pin-side view of the lane in play sees over them.
    static const auto kickback = BoxMesh({0.1f, 0.55f, L::kBackWallZ - L::kKickbackStartZ});
    const float kickY = L::kLaneTop - 0.05f;
    const float kickZ = (L::kKickbackStartZ + L::kBackWallZ) * 0.5f;
    Put(t, "KickbackLeft", kickback, m.capping, {-L::kGutterOuterX - 0.05f, kickY, kickZ});
    Put(t, "KickbackRight", kickback, m.capping, {L::kGutterOuterX + 0.05f, kickY, kickZ});
    static const auto pit = BoxMesh({2 * L::kGutterOuterX, 0.8f, 0.1f});
    Put(t, "Pit", pit, m.pit, {0, L::kLaneTop + 0.3f, L::kBackWallZ});
    static const auto pitFloor =
        std::make_shared<Mesh>(MeshBuilder::Plane(2 * L::kGutterOuterX, L::kBackWallZ - L::kPitEdgeZ));
    Put(t, "PitFloor", pitFloor, m.pit, {0, L::kLaneTop - 0.25f, (L::kBackWallZ + L::kPitEdgeZ) * 0.5f});
    GameObject* rack = GameObject::Create("Rack", t);
    rack->transform()->SetLocalPosition(L::kRackPosition);
    for (int i = 0; i < 10; ++i)
        Put(rack->transform(), "Pin" + std::to_string(i), SharedPinMesh(), m.neighbourPins,
            L::PinRestPosition(i));
}

// The capping between two lanes.
void BuildCapping(Transform* root, float x) {
    const HallMaterials& m = Hall();
    const float width = kLanePitch - 2 * (L::kGutterOuterX + 0.1f);
    // From the back of the approach to the back wall, down to the floor.
    constexpr float kFront = L::kFoulLineZ - kApproachLength, kBack = L::kBackWallZ;
    constexpr float kBottom = L::kLaneTop - 0.35f, kTop = L::kLaneTop + 0.05f;
    static const auto cap = BoxMesh({width, kTop - kBottom, kBack - kFront});
    Put(root, "Capping", cap, m.cappingTop, {x, (kTop + kBottom) * 0.5f, (kFront + kBack) * 0.5f});
}

// The kickbacks of the lane in play, drawn over their colliders: a solid base and a clear panel
// over it. On the left, the pin-side camera's side, the base stays below the lane's edge and the
// panel is clear glass, seen only by the light along its top, so nothing stands between the camera
// and the deck or the front of the pit.
void BuildKickbacks(Transform* root) {
    const HallMaterials& m = Hall();
    constexpr float kBottom = L::kLaneTop - 0.35f;
    constexpr float kTop = L::kLaneTop + L::kKickbackHeight;
    constexpr float kLength = L::kBackWallZ - L::kKickbackStartZ;
    constexpr float kMidZ = (L::kBackWallZ + L::kKickbackStartZ) * 0.5f;
    static const auto edge = BoxMesh({0.012f, 0.012f, kLength});
    for (float side : {-1.0f, 1.0f}) {
        const bool cameraSide = side < 0;
        const float baseTop = cameraSide ? L::kLaneTop : L::kLaneTop + 0.12f;
        const float x = side * (L::kGutterOuterX + 0.05f);
        Put(root, "KickbackBase", BoxMesh({0.1f, baseTop - kBottom, kLength}), m.kickback,
            {x, (baseTop + kBottom) * 0.5f, kMidZ});
        if (!cameraSide)
            Put(root, "KickbackPanel", BoxMesh({0.1f, kTop - baseTop, kLength}), m.acrylic,
                {x, (kTop + baseTop) * 0.5f, kMidZ});
        // A thin light along the panel's inner top edge.
        Put(root, "KickbackEdge", edge, m.neonBlue, {x - side * 0.044f, kTop, kMidZ});
    }
}

void BuildHall(Transform* root) {
    const HallMaterials& m = Hall();
    const float hallLength = 34.0f;
    const float hallMidZ = 0.0f;
    static const auto ceiling =
        std::make_shared<Mesh>(MeshBuilder::Box({2 * kHallHalfWidth, 0.1f, hallLength}));
    Put(root, "Ceiling", ceiling, m.ceiling, {0, kCeiling + 0.05f, hallMidZ});
    static const auto wall = std::make_shared<Mesh>(MeshBuilder::Box({0.1f, kCeiling, hallLength}));
    Put(root, "WallLeft", wall, m.wall, {-kHallHalfWidth, kCeiling * 0.5f, hallMidZ});
    Put(root, "WallRight", wall, m.wall, {kHallHalfWidth, kCeiling * 0.5f, hallMidZ});
    static const auto backdrop =
        std::make_shared<Mesh>(MeshBuilder::Box({2 * kHallHalfWidth, kCeiling, 0.1f}));
    Put(root, "Backdrop", backdrop, m.pit, {0, kCeiling * 0.5f, L::kBackWallZ + 0.25f});

    // The masking unit over every rack: a dark box with one lit face per lane and neon trims. The
    // faces stand 8 cm proud of the box, clear of each other in the depth buffer from the foul line.
    static const auto masking =
        std::make_shared<Mesh>(MeshBuilder::Box({2 * kHallHalfWidth, kCeiling - kMaskingBottom, 0.5f}));
    Put(root, "Masking", masking, m.maskingBox, {0, (kCeiling + kMaskingBottom) * 0.5f, kMaskingZ + 0.33f});
    static const auto face = std::make_shared<Mesh>(MeshBuilder::Quad(kLanePitch * 0.96f, kMaskingHeight));
    static const auto trim = BoxMesh({2 * kHallHalfWidth, 0.025f, 0.02f});
    for (int i = -kNeighbours; i <= kNeighbours; ++i)
        Put(root, "MaskingFace", face, m.masking,
            {i * kLanePitch, kMaskingBottom + 0.05f + kMaskingHeight * 0.5f, kMaskingZ}, i == 0);
    Put(root, "MaskingTrim", trim, m.neonPink, {0, kMaskingBottom + 0.02f, kMaskingZ - 0.01f});
    Put(root, "MaskingTrimTop", trim, m.neonBlue,
        {0, kMaskingBottom + kMaskingHeight + 0.1f, kMaskingZ - 0.01f});

    // Lamp panels over every lane, and neon lines along the ceiling between them; the lacquer of the
    // lane in play shows its own lamps and sign.
    static const auto lamp = BoxMesh({0.8f, 0.03f, 0.3f});
    static const auto line = BoxMesh({0.03f, 0.02f, hallLength});
    for (int i = -kNeighbours; i <= kNeighbours; ++i) {
        for (float z = -9.0f; z < 7.5f; z += 3.0f)
            Put(root, "Lamp", lamp, m.lamp, {i * kLanePitch, kCeiling - 0.02f, z}, i == 0);
        Put(root, "CeilingLine", line, (i & 1) ? m.neonPink : m.neonBlue,
            {(i + 0.5f) * kLanePitch, kCeiling - 0.02f, hallMidZ});
    }

    for (int i = 1; i <= kNeighbours; ++i) {
        BuildNeighbour(root, i * kLanePitch, i);
        BuildNeighbour(root, -i * kLanePitch, i + 1);
    }
    for (int i = -kNeighbours; i < kNeighbours; ++i) BuildCapping(root, (i + 0.5f) * kLanePitch);
}

void SetHallLight() {
    // Whatever no surface covers is the dark of the hall, as the fog fades to.
    if (Camera* camera = Camera::main()) camera->backgroundColor = {0.05f, 0.04f, 0.09f, 1};
    RenderSettings& s = RenderSettings::current();
    s.ambientSky = {0.42f, 0.40f, 0.52f, 1};
    s.ambientGround = {0.16f, 0.12f, 0.2f, 1};
    s.reflectionSky = {0.85f, 0.8f, 0.95f, 1};
    s.reflectionGround = {0.06f, 0.05f, 0.08f, 1};
    s.fog = true;
    s.fogColor = {0.05f, 0.04f, 0.09f, 1};
    s.fogStartDistance = 14.0f;
    s.fogEndDistance = 42.0f;
}
}  // namespace

std::shared_ptr<Material> SharedLaneMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<Material>(ShaderKind::Lit);
        m->specular = 0.6f;
        m->smoothness = 0.85f;
        m->sheen = 0.3f;
        m->mirror = 0.4f;
        m->SetMainTextureScale({1, 3});
        return m;
    }();
    return material;
}

void DressVenue(GameObject* venue) {
    Transform* root = venue->transform();
    const HallMaterials& m = Hall();
    static const auto lane =
        std::make_shared<Mesh>(MeshBuilder::Plane(2 * L::kLaneHalfWidth, kLaneLength, kShadeCell));
    Put(root, "LaneSurface", lane, SharedLaneMaterial(), {0, L::kLaneTop, kLaneMidZ});
    static const auto foul = BoxMesh({2 * L::kGutterOuterX, 0.002f, 0.02f});
    Put(root, "FoulLine", foul, m.foulLine, {0, L::kLaneTop + 0.001f, L::kFoulLineZ});
    static const auto approach = BoxMesh({2 * (L::kGutterOuterX + 0.1f), 0.2f, kApproachLength});
    Put(root, "ApproachBoards", approach, m.approach,
        {0, L::kLaneTop - 0.1f, L::kFoulLineZ - kApproachLength * 0.5f});
    for (const char* gutter : {"GutterLeft", "GutterRight"}) {
        Transform* part = root->FindChild(gutter);
        if (!part) continue;
        auto* r = part->gameObject()->AddComponent<MeshRenderer>();
        r->mesh = GutterMesh();
        r->sharedMaterial = m.gutter;
        r->reflected = false;
    }
    for (const char* wall : {"GutterWallLeft", "GutterWallRight"}) DrawPart(root, wall, m.capping);
    BuildKickbacks(root);
    DrawPart(root, "Pit", m.pit);
    DrawPart(root, "BackWall", m.pit);
    BuildHall(root);
    SetHallLight();
}
