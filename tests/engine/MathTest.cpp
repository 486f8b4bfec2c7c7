/*
 * Checks the rotation conventions by applying quaternions to vectors and comparing the results.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Quaternion, EulerRoundTripsInZxyOrder) {
    const Vector3 cases[] = {{15, 0, 0}, {25, 27.5f, 0}, {15, 45, 0}, {10, 200, 30}, {0, 0, 90}};
    for (const Vector3& e : cases) {
        Quaternion q = Quaternion::Euler(e);
        // Compares the rotated vectors, not the angles, because different Euler angles can
        // describe the same rotation. Unequal components make swapped axes show up.
        ExpectNear(Quaternion::Euler(q.eulerAngles()) * Vector3(1, 2, 3), q * Vector3(1, 2, 3));
    }
}

TEST(Quaternion, YawTurnsForwardTowardsRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // Positive pitch tips the forward axis downwards.
    EXPECT_LT((Quaternion::Euler(15, 0, 0) * Vector3::forward()).y, 0.0f);
}
