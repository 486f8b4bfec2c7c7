/*
 * Represents rotations as quaternions and converts them to and from axis and angle, Euler angles
 * and a viewing direction. Products apply the right factor first, and Euler is built on that by
 * chaining three AngleAxis turns. Rotating a vector, Inverse, Angle and Slerp assume unit length
 * without checking it, so a quaternion filled in by hand should go through normalized first.
 */
#pragma once
#include <cmath>

#include "engine/math/Vector.h"

// Unit quaternion. Euler angles are degrees about x (pitch), y (yaw), z (roll), applied z, then x, then y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {}; }

    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Computes v + 2w(u x v) + 2u x (u x v), which equals q * v * inverse(q) for a unit quaternion
    // at less cost.
    Vector3 operator*(const Vector3& v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // A quaternion and its negative are the same rotation, hence the fabs. Rotations less than
    // about 0.16 degrees apart compare equal.
    bool operator==(const Quaternion& o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }
    // The conjugate, which is the inverse only at unit length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 0 ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion AngleAxis(float deg, const Vector3& axis) {
        Vector3 n = axis.normalized();
        // Quaternions store half the angle: 90 degrees about y gives (0, 0.7071, 0, 0.7071).
        float h = deg * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) *
               AngleAxis(ez, Vector3::forward());
    }
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    // Euler angles in [0, 360), the inverse of Euler() for the z-x-y order.
    Vector3 eulerAngles() const {
        auto wrap = [](float d) {
            d = std::fmod(d, 360.0f);
            // fmod keeps the sign, so -90 has to be lifted to 270.
            return d < 0 ? d + 360.0f : d;
        };
        float sinx = 2.0f * (w * x - y * z);
        float ex;
        float ey;
        float ez;
        // Also keeps asin away from arguments that rounding has pushed past 1.
        if (std::fabs(sinx) >= 0.99999f) {
            // At the pole yaw and roll fold together; keep it all in yaw.
            ex = std::copysign(90.0f, sinx);
            ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
            ez = 0.0f;
        } else {
            ex = std::asin(sinx) * Mathf::Rad2Deg;
            ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
            ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
        }
        return {wrap(ex), wrap(ey), wrap(ez)};
    }
    static float Angle(const Quaternion& a, const Quaternion& b) {
        float d = std::fabs(Dot(a, b));
        // Rounding can lift the dot product above 1, where acos gives NaN.
        return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = Dot(a, b);
        // Negating b keeps its rotation but makes the blend take the shorter way round.
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // Nearly equal rotations would divide by a sine close to zero, so they are blended
        // linearly and renormalised.
        if (d > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
                .normalized();
        }
        float th = std::acos(d);
        float s = std::sin(th);
        // For rotations 90 degrees apart th is 45 degrees, and t = 0.5 gives both weights 0.541.
        float wa = std::sin((1 - t) * th) / s;
        float wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
};

inline Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // With forward along the default up, the cross product vanishes and leaves no sideways
    // direction, so x is used.
    if (r.sqrMagnitude() < 1e-8f) r = Vector3::right();
    // Recomputed at right angles to f and r; the up passed in is only a hint.
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quaternion q;
    // The branches choose a component that is well away from zero, because s is four times that
    // component and divides the others. No rotation has trace 3, so s = 4 and w = 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}
