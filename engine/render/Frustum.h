/*
 * Derives clip planes from a view-projection matrix and tests bounding spheres against them.
 */
#pragma once
#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

// The six planes of a view, facing inward: a point p is inside where n.p + d >= 0 for all.
struct Plane {
    Vector3 n;
    float d;
};

inline std::array<Plane, 6> FrustumPlanes(const Matrix4x4& vp) {
    auto row = [&](int r) {
        return std::array<float, 4>{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)};
    };
    auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    std::array<Plane, 6> planes;
    // Clip space keeps -w <= x, y, z <= w, so each plane is the w row plus or minus another. Unit
    // normals make n.p + d a distance, which SphereVisible compares with a radius.
    auto make = [](const std::array<float, 4>& a, const std::array<float, 4>& b, float s) {
        Vector3 n{a[0] + s * b[0], a[1] + s * b[1], a[2] + s * b[2]};
        float d = a[3] + s * b[3];
        float len = n.magnitude();
        return len > 0 ? Plane{n / len, d / len} : Plane{n, d};
    };
    planes[0] = make(r3, r0, 1);
    planes[1] = make(r3, r0, -1);
    planes[2] = make(r3, r1, 1);
    planes[3] = make(r3, r1, -1);
    planes[4] = make(r3, r2, 1);
    planes[5] = make(r3, r2, -1);
    return planes;
}

inline bool SphereVisible(const std::array<Plane, 6>& planes, const Vector3& c, float r) {
    // Touching counts as visible: with r = 2, a centre 1.5 behind a plane passes, 2.5 fails.
    for (const Plane& p : planes)
        if (Vector3::Dot(p.n, c) + p.d < -r) return false;
    return true;
}
