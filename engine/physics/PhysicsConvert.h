/*
 * Copies vectors, quaternions and poses component by component between engine and Bullet types,
 * with no change of axes or units.
 */
#pragma once
#include <LinearMath/btTransform.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

// Conversions between the engine's math types and Bullet's.
inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBullet(q), ToBullet(p));
}
inline Vector3 FromBullet(const btVector3& v) {
    // btScalar is double in a double-precision Bullet build, where braces would refuse the
    // narrowing without these casts.
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}
