#include "engine/render/HighlightCull.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace HighlightCull {
namespace {
constexpr float kPi = Mathf::PI;
// A triangle joins a patch whose normal is within 10 degrees of its own and which stays within
// 2.5 m across with it: the eye's cone over a patch, and so the spread of its half vectors, stays
// narrow. A mesh that needs more patches than this (a pin, a ball) shows a highlight somewhere
// from nearly any side anyway.
const float kJoinCos = std::cos(10.0f * Mathf::Deg2Rad);
constexpr float kMaxSize = 2.5f;
constexpr size_t kMaxPatches = 256;
// A piece that may show is cut in four until it looks smaller than half a degree from the eye, at
// most this deep, and at most so many pieces are looked at for one mesh before it is given up as
// showing.
constexpr float kSmall = 0.0087f;
constexpr int kMaxDepth = 6;
constexpr int kBudget = 800;
// Float rounding, always on the side of showing.
constexpr float kMargin = 1e-3f;
// Half an 8-bit step: an added highlight below it cannot change a pixel by more than rounding does.
constexpr float kInvisible = 0.5f / 255.0f;

float Angle(const Vector3& a, const Vector3& b) {
    return std::acos(std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f));
}

struct Growing {
    Vector3 normal;
    Vector3 lo, hi;
    std::vector<uint32_t> triangles;  // first index of each
};

void Include(Vector3& lo, Vector3& hi, const Vector3& p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}
}  // namespace

Patches Build(const std::vector<Vector3>& vertices, const std::vector<Vector3>& normals,
              const std::vector<uint32_t>& indices, bool crossIsOutside) {
    Patches out;
    std::vector<Growing> growing;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vector3 &a = vertices[indices[t]], &b = vertices[indices[t + 1]], &c = vertices[indices[t + 2]];
        Vector3 sum = normals[indices[t]] + normals[indices[t + 1]] + normals[indices[t + 2]];
        if (sum.sqrMagnitude() < 1e-12f) {
            out.everywhere = true;  // vertex normals that cancel out: no cone holds them
            return out;
        }
        Vector3 n = sum.normalized();
        Growing* into = nullptr;
        for (Growing& g : growing) {
            if (Vector3::Dot(g.normal, n) < kJoinCos) continue;
            Vector3 lo = g.lo, hi = g.hi;
            Include(lo, hi, a), Include(lo, hi, b), Include(lo, hi, c);
            if ((hi - lo).magnitude() > kMaxSize) continue;
            into = &g;
            break;
        }
        if (!into) {
            if (growing.size() == kMaxPatches) {
                out.everywhere = true;
                return out;
            }
            growing.push_back({n, a, a, {}});
            into = &growing.back();
        }
        Include(into->lo, into->hi, a), Include(into->lo, into->hi, b), Include(into->lo, into->hi, c);
        into->triangles.push_back(static_cast<uint32_t>(t));
    }
    for (Growing& g : growing) {
        Patch p;
        p.bounds.normal = g.normal;
        p.bounds.center = (g.lo + g.hi) * 0.5f;
        p.bounds.radius = (g.hi - g.lo).magnitude() * 0.5f;
        p.first = static_cast<uint32_t>(out.outside.size());
        for (uint32_t t : g.triangles) {
            Vector3 corner[3], normal[3];
            for (int k = 0; k < 3; ++k) {
                corner[k] = vertices[indices[t + k]];
                normal[k] = normals[indices[t + k]];
                p.bounds.spread = std::max(p.bounds.spread, Angle(g.normal, normal[k].normalized()));
            }
            Vector3 cross = Vector3::Cross(corner[1] - corner[0], corner[2] - corner[0]);
            if (cross.sqrMagnitude() < 1e-20f) continue;  // a sliver covers no pixel
            Vector3 outside = crossIsOutside ? cross.normalized() : cross.normalized() * -1.0f;
            p.bounds.faceSpread = std::max(p.bounds.faceSpread, Angle(g.normal, outside));
            out.corners.insert(out.corners.end(), corner, corner + 3);
            out.normals.insert(out.normals.end(), normal, normal + 3);
            out.outside.push_back(outside);
        }
        p.count = static_cast<uint32_t>(out.outside.size()) - p.first;
        out.patches.push_back(p);
    }
    out.flat = std::all_of(out.patches.begin(), out.patches.end(),
                           [](const Patch& p) { return p.bounds.spread < 1e-3f; });
    return out;
}

float VisibleCosine(float peak, float exponent) {
    if (peak <= kInvisible) return 2.0f;
    return 1.0f + std::log(kInvisible / peak) / std::max(exponent, 1e-6f);
}

namespace {
// The eye and the light in the mesh's own space, and how near its highlight n.h must come.
struct View {
    std::array<Plane, 6> frustum;
    Vector3 eye, toLight;
    float reach;  // radians between n and h within which the highlight shows
    bool twoSided;
};

// Whether some point within `b` may show the highlight; `size` is how big it looks from the eye.
bool MayShow(const Bounds& b, const View& v, float& size) {
    size = 0;
    if (!SphereVisible(v.frustum, b.center, b.radius)) return false;
    if (b.spread >= kPi / 2) return true;  // interpolated normals may point anywhere
    Vector3 toEye = v.eye - b.center;
    float distance = toEye.magnitude();
    size = distance > 0 ? b.radius / distance : 1;
    if (distance <= b.radius + 1e-4f) return true;
    Vector3 view = toEye * (1.0f / distance);
    float viewSpread = std::asin(size) + kMargin;  // the eye's cone over it
    // One-sided, a piece all of whose triangles turn away from the eye is culled unseen.
    if (!v.twoSided && Angle(b.normal, view) - b.faceSpread - viewSpread >= kPi / 2) return false;
    float lightToView = Angle(v.toLight, view);
    // h = (l + v) / |l + v| turns at most 1 / |l + v| = 1 / (2 cos(angle(l, v) / 2)) as fast as v
    // does; where l and v may come near opposite, it may turn any way.
    bool swings = lightToView + viewSpread >= kPi - kMargin;
    float halfSpread = swings ? 0.0f : viewSpread / (2.0f * std::cos((lightToView + viewSpread) * 0.5f));
    Vector3 half = (v.toLight + view).normalized();
    for (float side : {1.0f, -1.0f}) {
        if (side < 0 && !v.twoSided) break;
        Vector3 n = b.normal * side;
        // No light on it at all: the highlight fades out with n.l.
        if (Angle(n, v.toLight) - b.spread >= kPi / 2 + kMargin) continue;
        if (swings || Angle(n, half) <= v.reach + b.spread + halfSpread) return true;
    }
    return false;
}

// A triangle (corners p, normals n as the rasterizer blends them) and, where it may show, its
// four quarters in turn.
bool Refine(const Vector3 p[3], const Vector3 n[3], const Vector3& outside, const View& v, int depth,
            int& budget) {
    if (--budget < 0) return true;
    Bounds b;
    b.center = (p[0] + p[1] + p[2]) * (1.0f / 3.0f);
    Vector3 sum;
    for (int k = 0; k < 3; ++k) {
        b.radius = std::max(b.radius, (p[k] - b.center).magnitude());
        sum += n[k].normalized();
    }
    b.normal = sum.sqrMagnitude() > 1e-12f ? sum.normalized() : outside;
    for (int k = 0; k < 3; ++k)
        b.spread =
            std::max(b.spread, n[k].sqrMagnitude() > 1e-12f ? Angle(b.normal, n[k].normalized()) : kPi);
    b.faceSpread = Angle(b.normal, outside);
    float size = 1;
    if (!MayShow(b, v, size)) return false;
    if (depth == kMaxDepth || size < kSmall) return true;
    const Vector3 mp[3] = {(p[0] + p[1]) * 0.5f, (p[1] + p[2]) * 0.5f, (p[2] + p[0]) * 0.5f};
    const Vector3 mn[3] = {(n[0] + n[1]) * 0.5f, (n[1] + n[2]) * 0.5f, (n[2] + n[0]) * 0.5f};
    const Vector3 quarters[4][2][3] = {{{p[0], mp[0], mp[2]}, {n[0], mn[0], mn[2]}},
                                       {{mp[0], p[1], mp[1]}, {mn[0], n[1], mn[1]}},
                                       {{mp[2], mp[1], p[2]}, {mn[2], mn[1], n[2]}},
                                       {{mp[0], mp[1], mp[2]}, {mn[0], mn[1], mn[2]}}};
    for (const auto& q : quarters)
        if (Refine(q[0], q[1], outside, v, depth + 1, budget)) return true;
    return false;
}
}  // namespace

bool CanShow(const Patches& mesh, const Matrix4x4& model, const std::array<Plane, 6>& frustum,
             const Vector3& eye, const Vector3& toLight, float visibleCosine, bool twoSided) {
    if (mesh.everywhere) return true;
    if (visibleCosine > 1) return false;
    // Angles survive a turn and an even scale, so the test runs in the mesh's own space; a
    // stretched mesh is not worth the trouble.
    float scales[3];
    for (int c = 0; c < 3; ++c)
        scales[c] = Vector3{model.at(0, c), model.at(1, c), model.at(2, c)}.magnitude();
    float scale = std::max({scales[0], scales[1], scales[2]});
    if (scale <= 0 || std::min({scales[0], scales[1], scales[2]}) < scale * 0.999f) return true;
    Matrix4x4 local = model.Inverse();
    View v{{},
           local.MultiplyPoint3x4(eye),
           local.MultiplyVector(toLight).normalized(),
           std::acos(std::clamp(visibleCosine, -1.0f, 1.0f)) + kMargin,
           twoSided};
    // n.(M p) + d = (M^T n).p + n.t + d, and M^T n is `scale` long.
    const Vector3 t{model.at(0, 3), model.at(1, 3), model.at(2, 3)};
    for (int i = 0; i < 6; ++i) {
        const Plane& w = frustum[i];
        Vector3 n{Vector3::Dot(w.n, {model.at(0, 0), model.at(1, 0), model.at(2, 0)}),
                  Vector3::Dot(w.n, {model.at(0, 1), model.at(1, 1), model.at(2, 1)}),
                  Vector3::Dot(w.n, {model.at(0, 2), model.at(1, 2), model.at(2, 2)})};
        v.frustum[i] = {n * (1.0f / scale), (Vector3::Dot(w.n, t) + w.d) / scale};
    }
    int budget = kBudget;
    for (const Patch& p : mesh.patches) {
        float size = 1;
        if (!MayShow(p.bounds, v, size)) continue;
        for (uint32_t t = p.first; t < p.first + p.count; ++t)
            if (Refine(&mesh.corners[3 * t], &mesh.normals[3 * t], mesh.outside[t], v, 0, budget))
                return true;
    }
    return false;
}

}  // namespace HighlightCull
