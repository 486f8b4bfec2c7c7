/*
 * Builds, combines, applies and inverts 4 x 4 transforms. The static builders start from the
 * identity that a new matrix holds and write only the cells that differ, and products chain them
 * so that the rightmost factor acts on a point first. A typical path goes from TRS for placing an
 * object, through Inverse for going back, to Perspective or Ortho for projecting. The three
 * Multiply methods differ in which parts of the matrix they use, so the choice depends on whether
 * the input is a projected point, a plain point or a direction.
 */
#pragma once
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

// A 4 x 4 matrix stored column by column (m[col * 4 + row]), as OpenGL takes it. Points are
// column vectors: M * p.
struct Matrix4x4 {
    // The identity by default. Translate, Scale, Rotate and the projections depend on this for the
    // cells they leave alone.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    // Row of this times column of o, so (A * B) applied to p equals A applied to (B applied to p).
    // The result is built in a separate matrix, so either operand may be the same object.
    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
                r.at(rr, c) = s;
            }
        return r;
    }
    // With the perspective divide.
    Vector3 MultiplyPoint(const Vector3& p) const {
        float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
        float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
        float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
        float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
        // Keeps the divide away from zero for a point in the plane of the eye, where w is 0; the
        // result can then be very large but is not a division by zero.
        if (std::fabs(w) < 1e-12f) w = 1e-12f;
        return {x / w, y / w, z / w};
    }
    // Skips the bottom row and the divide, so it matches MultiplyPoint only when that row is 0, 0,
    // 0, 1, as in TRS and Ortho matrices but not in Perspective.
    Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    // For directions: leaves out the translation column, so moving an object does not change the
    // result, while rotation and scale still do.
    Vector3 MultiplyVector(const Vector3& v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
                at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
    }

    static Matrix4x4 Translate(const Vector3& t) {
        Matrix4x4 r;
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        return r;
    }
    static Matrix4x4 Scale(const Vector3& s) {
        Matrix4x4 r;
        r.at(0, 0) = s.x;
        r.at(1, 1) = s.y;
        r.at(2, 2) = s.z;
        return r;
    }
    static Matrix4x4 Rotate(const Quaternion& q) {
        Matrix4x4 r;
        // The columns of a rotation matrix are the images of the x, y and z axes, so rotating the
        // three axes gives the whole matrix. This needs a unit quaternion.
        Vector3 cx = q * Vector3::right(), cy = q * Vector3::up(), cz = q * Vector3::forward();
        r.at(0, 0) = cx.x, r.at(1, 0) = cx.y, r.at(2, 0) = cx.z;
        r.at(0, 1) = cy.x, r.at(1, 1) = cy.y, r.at(2, 1) = cy.z;
        r.at(0, 2) = cz.x, r.at(1, 2) = cz.y, r.at(2, 2) = cz.z;
        return r;
    }
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
        // A point is scaled first, then rotated, then moved. With scale 2, no rotation and
        // translation (5, 0, 0), the point (1, 0, 0) goes to (7, 0, 0); translating before scaling
        // would give 12.
        return Translate(t) * Rotate(q) * Scale(s);
    }
    // View space keeps the world's handedness: x right, y up, z forward (depth grows away from the
    // eye). Depth maps near..far to -1..1.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
        // The cotangent of half the vertical angle: 90 degrees gives 1, so a point as high as it
        // is deep lands on the top edge.
        float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
        Matrix4x4 r;
        r.at(0, 0) = f / aspect;
        r.at(1, 1) = f;
        // With near 1 and far 3 these two cells are 2 and -3: depth 1 gives (2 - 3) / 1 = -1 and
        // depth 3 gives (6 - 3) / 3 = 1. Near and far must differ.
        r.at(2, 2) = (zFar + zNear) / (zFar - zNear);
        r.at(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
        // Copies view depth into w, so the divide in MultiplyPoint shrinks distant points. The
        // identity's 1 in the last cell has to be cleared, or w would be depth plus 1.
        r.at(3, 2) = 1.0f;
        r.at(3, 3) = 0.0f;
        return r;
    }
    // Maps the box linearly to -1..1 on each axis with w left at 1. For left 0 and right 800 the x
    // scale is 0.0025 and the offset -1, so 800 maps to 1. Opposite bounds must differ, since
    // their differences are divisors.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
        Matrix4x4 r;
        r.at(0, 0) = 2.0f / (right - left);
        r.at(1, 1) = 2.0f / (top - bottom);
        r.at(2, 2) = 2.0f / (zFar - zNear);
        r.at(0, 3) = -(right + left) / (right - left);
        r.at(1, 3) = -(top + bottom) / (top - bottom);
        r.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
        return r;
    }

    Matrix4x4 Transposed() const {
        Matrix4x4 r;
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) r.at(a, b) = at(b, a);
        return r;
    }
    // General inverse by cofactors; a singular matrix gives the identity.
    Matrix4x4 Inverse() const {
        const float* a = m;
        // Holds the transposed cofactors, not yet divided by the determinant, in the same column
        // order as m.
        float inv[16];
        inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
                 a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
        inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
                 a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
        inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
                 a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
        inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
                  a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
        inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
                 a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
        inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
                 a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
        inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
                 a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
        inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
                  a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
        inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
                 a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
        inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
                 a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
        inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
                  a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
        inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
                  a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
        inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
                 a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
        inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
                 a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
        inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
                  a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
        inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
                  a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
        // Expands along the first column of m, reusing the cofactors in the first row of inv.
        float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
        // The limit is absolute, so very small scales count as singular too: a uniform scale of
        // 1e-7 has determinant 1e-21 and gives the identity.
        if (std::fabs(det) < 1e-20f) return identity();
        Matrix4x4 r;
        for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
        return r;
    }
};
