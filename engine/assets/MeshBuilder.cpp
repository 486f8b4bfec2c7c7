#include "engine/assets/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace {
// A profile point this close to the axis is a pole: its ring collapses to one point.
constexpr float kPole = 1e-6f;

void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Outward normal of the profile at point i, in (radius, height) terms. A repeated point is a
// sharp edge: each copy takes the direction of its own side only.
Vector2 ProfileNormal(const std::vector<Vector2>& p, size_t i) {
    const size_t last = p.size() - 1;
    auto same = [&](size_t a, size_t b) { return (p[a] - p[b]).magnitude() < 1e-7f; };
    size_t lo = i > 0 ? i - 1 : i;
    size_t hi = i < last ? i + 1 : i;
    if (i < last && same(i, i + 1)) hi = i;
    if (i > 0 && same(i, i - 1)) lo = i;
    Vector2 t = p[hi] - p[lo];
    if (t.magnitude() < 1e-7f) return {1, 0};
    Vector2 n{t.y, -t.x};
    return n / n.magnitude();
}
}  // namespace

Mesh MeshBuilder::Lathe(const std::vector<Vector2>& profile, int segments) {
    Mesh m;
    m.name = "Lathe";
    if (profile.size() < 2) return m;
    segments = std::max(segments, 3);
    // Distance along the profile from its top end.
    std::vector<float> along(profile.size(), 0.0f);
    for (size_t i = profile.size() - 1; i-- > 0;)
        along[i] = along[i + 1] + (profile[i + 1] - profile[i]).magnitude();
    const float length = along.front() > 0 ? along.front() : 1.0f;

    const uint32_t columns = uint32_t(segments) + 1;  // the seam is doubled so u can run 0 to 1
    for (size_t i = 0; i < profile.size(); ++i) {
        const Vector2 n = ProfileNormal(profile, i);
        for (uint32_t j = 0; j < columns; ++j) {
            // Turning towards -x first keeps u running left to right for a viewer looking at the
            // +z side along -z, whose right hand is -x.
            const float a = 2.0f * Mathf::PI * float(j) / float(segments);
            const float c = std::cos(a), s = -std::sin(a);
            m.vertices.push_back({profile[i].x * s, profile[i].y, profile[i].x * c});
            m.normals.push_back(Vector3{n.x * s, n.y, n.x * c}.normalized());
            m.uv.push_back({float(j) / float(segments), along[i] / length});
        }
    }
    for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
        // Rings of zero width (a doubled point) and pole-to-pole strips add no surface.
        const Vector2 lo = profile[i], hi = profile[i + 1];
        const bool loPole = lo.x < kPole, hiPole = hi.x < kPole;
        if ((hi - lo).magnitude() < 1e-7f || (loPole && hiPole)) continue;
        for (uint32_t j = 0; j < uint32_t(segments); ++j) {
            const uint32_t a = i * columns + j, b = a + 1, c = a + columns + 1, d = a + columns;
            if (loPole)
                m.indices.insert(m.indices.end(), {a, d, c});
            else if (hiPole)
                m.indices.insert(m.indices.end(), {a, c, b});
            else
                AddQuad(m, a, d, c, b);
        }
    }
    return m;
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings) {
    rings = std::max(rings, 2);
    std::vector<Vector2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = Mathf::PI * float(i) / float(rings);  // from the bottom pole up
        profile.push_back({radius * std::sin(a), -radius * std::cos(a)});
    }
    profile.front().x = profile.back().x = 0.0f;
    Mesh m = Lathe(profile, segments);
    m.name = "Sphere";
    return m;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments) {
    Mesh m =
        Lathe({{0, 0}, {radius, 0}, {radius, 0}, {radius, height}, {radius, height}, {0, height}}, segments);
    m.name = "Cylinder";
    return m;
}

namespace {
// Cells along a side `length` long, none longer than `cell` (0: one).
int Cells(float length, float cell) {
    return cell > 0 ? std::clamp(static_cast<int>(std::ceil(length / cell - 1e-4f)), 1, 256) : 1;
}

// A flat face: `origin` at its image's top-left corner (uv 0, 0), `across` to the top-right (1, 0),
// `down` to the bottom-left (0, 1), split into a grid; its triangles turn counter-clockwise seen
// from the side `normal` points to.
void AddFace(Mesh& m, Vector3 origin, Vector3 across, Vector3 down, Vector3 normal, float cell) {
    const int cu = Cells(across.magnitude(), cell), cv = Cells(down.magnitude(), cell);
    const auto base = uint32_t(m.vertices.size());
    for (int j = 0; j <= cv; ++j)
        for (int i = 0; i <= cu; ++i) {
            const float u = float(i) / float(cu), v = float(j) / float(cv);
            m.vertices.push_back(origin + across * u + down * v);
            m.normals.push_back(normal);
            m.uv.push_back({u, v});
        }
    const bool flip = Vector3::Dot(Vector3::Cross(across, down), normal) < 0;
    for (int j = 0; j < cv; ++j)
        for (int i = 0; i < cu; ++i) {
            const uint32_t a = base + uint32_t(j * (cu + 1) + i), b = a + 1, d = a + uint32_t(cu + 1),
                           c = d + 1;
            if (flip)
                AddQuad(m, a, d, c, b);
            else
                AddQuad(m, a, b, c, d);
        }
}
}  // namespace

Mesh MeshBuilder::Box(const Vector3& size, float cell) {
    Mesh m;
    m.name = "Box";
    const Vector3 h = size * 0.5f;
    // Each face: its outward normal and the direction that is up in its picture.
    const Vector3 faces[6][2] = {
        {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}},
    };
    for (const auto& f : faces) {
        const Vector3 n = f[0], up = f[1];
        // The right hand of a viewer facing the face (looking along -n) in the game's view.
        const Vector3 right = Vector3::Cross(up, -n);
        const Vector3 topLeft = Vector3::Scale(n - right + up, h);
        AddFace(m, topLeft, Vector3::Scale(right * 2, h), Vector3::Scale(up * -2, h), n, cell);
    }
    return m;
}

Mesh MeshBuilder::Plane(float width, float depth, float cell) {
    Mesh m;
    m.name = "Plane";
    const float x = width * 0.5f, z = depth * 0.5f;
    // The image's top row along +z.
    AddFace(m, {-x, 0, z}, {width, 0, 0}, {0, 0, -depth}, Vector3::up(), cell);
    return m;
}

Mesh MeshBuilder::Quad(float width, float height) {
    Mesh m;
    m.name = "Quad";
    const float x = width * 0.5f, y = height * 0.5f;
    AddFace(m, {-x, y, 0}, {width, 0, 0}, {0, -height, 0}, Vector3::back(), 0);
    return m;
}
