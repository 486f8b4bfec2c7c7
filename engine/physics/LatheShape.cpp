/*
 * Answers Bullet's support queries for a solid of revolution without storing its vertices. The
 * constructor keeps rings and unit corner directions; a corner is a ring's radius times a
 * direction, at the ring's height. Queries first find how far the directions reach along the asked
 * one, then weigh the rings by that number. Scaling goes on the direction and again on the
 * resulting point, except in Extent, whose caller scales the direction.
 */
#include "engine/physics/LatheShape.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

LatheShape::LatheShape(const std::vector<Vector2>& profile, int sides) {
    m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
    // Points that are not finite are dropped, and a negative radius loses its sign, because the
    // searches below rely on radii of zero or more.
    for (const Vector2& p : profile)
        if (std::isfinite(p.x) && std::isfinite(p.y)) rings_.push_back({std::fabs(p.x), p.y});
    if (rings_.empty()) rings_.push_back({0, 0});
    for (const Ring& r : rings_) widest_ = std::max(widest_, r.radius);
    if (sides < 3) sides = 3;
    // The corner lines where MeshBuilder::Lathe puts its vertices, computed the same way.
    for (int j = 0; j < sides; ++j) {
        const float a = 2.0f * Mathf::PI * float(j) / float(sides);
        sides_.push_back({-std::sin(a), std::cos(a)});
    }
    // Comes last: the cached box is found by asking for support points, which need the rings and
    // sides.
    recalcLocalAabb();
}

btVector3 LatheShape::localGetSupportingVertexWithoutMargin(const btVector3& dir) const {
    // A scaled point dotted with dir equals the unscaled point dotted with the scaled dir, so the
    // search runs on unscaled rings.
    const btVector3 d = dir * m_localScaling;
    // The corner line furthest along the direction's horizontal part is the same for every ring,
    // since no radius is negative.
    size_t side = 0;
    btScalar across = -BT_LARGE_FLOAT;
    for (size_t i = 0; i < sides_.size(); ++i) {
        const btScalar v = sides_[i].x * d.x() + sides_[i].z * d.z();
        const bool further = v > across;
        across = further ? v : across;
        side = further ? i : side;
    }
    size_t ring = 0;
    btScalar most = -BT_LARGE_FLOAT;
    for (size_t i = 0; i < rings_.size(); ++i) {
        const btScalar v = rings_[i].radius * across + rings_[i].height * d.y();
        const bool further = v > most;
        most = further ? v : most;
        ring = further ? i : ring;
    }
    const Ring& r = rings_[ring];
    return btVector3(r.radius * sides_[side].x, r.height, r.radius * sides_[side].z) * m_localScaling;
}

btVector3 LatheShape::FurthestPatch(const btVector3& dir, btScalar tie, btVector3& furthest) const {
    furthest = localGetSupportingVertexWithoutMargin(dir);
    const btVector3 d = dir * m_localScaling;
    btScalar across = -BT_LARGE_FLOAT;
    for (const Side& s : sides_) across = std::max(across, s.x * d.x() + s.z * d.z());
    // The corner lines that come within the tie of the furthest one on the widest ring, and
    // their middle.
    btScalar x = 0, z = 0;
    int lines = 0;
    for (const Side& s : sides_) {
        // The shortfall is per unit of radius: with a widest ring of 0.06 and a tie of 0.003,
        // lines up to 0.05 short count.
        if ((across - (s.x * d.x() + s.z * d.z())) * widest_ > tie) continue;
        x += s.x;
        z += s.z;
        ++lines;
    }
    btScalar most = -BT_LARGE_FLOAT;
    for (const Ring& r : rings_) most = std::max(most, r.radius * across + r.height * d.y());
    btVector3 middle(0, 0, 0);
    int rings = 0;
    for (const Ring& r : rings_) {
        if (most - (r.radius * across + r.height * d.y()) > tie) continue;
        middle += btVector3(r.radius * x, r.height, r.radius * z);
        ++rings;
    }
    if (lines == 0 || rings == 0) return furthest;
    // x and z were summed over the lines but the height was not. Straight down, every line ties
    // and the sums cancel, so a base's middle lands on the axis.
    middle.setX(middle.x() / btScalar(lines));
    middle.setZ(middle.z() / btScalar(lines));
    return middle / btScalar(rings) * m_localScaling;
}

void LatheShape::Extent(const btVector3& dir, btScalar& lo, btScalar& hi) const {
    btScalar most = -BT_LARGE_FLOAT, least = BT_LARGE_FLOAT;
    for (const Side& s : sides_) {
        const btScalar v = s.x * dir.x() + s.z * dir.z();
        most = std::max(most, v);
        least = std::min(least, v);
    }
    hi = -BT_LARGE_FLOAT;
    lo = BT_LARGE_FLOAT;
    // With three sides and dir along z, most is 1 and least -0.5, so a ring of radius 2 spans -1
    // to 2.
    for (const Ring& r : rings_) {
        const btScalar along = r.height * dir.y();
        hi = std::max(hi, r.radius * most + along);
        lo = std::min(lo, r.radius * least + along);
    }
}

void LatheShape::batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* dirs, btVector3* out,
                                                                   int count) const {
    for (int i = 0; i < count; ++i) out[i] = localGetSupportingVertexWithoutMargin(dirs[i]);
}

// A box around the shape: the pins give their own inertia, so this is only a fallback.
void LatheShape::calculateLocalInertia(btScalar mass, btVector3& inertia) const {
    btVector3 lo, hi;
    getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    const btScalar x2 = size.x() * size.x(), y2 = size.y() * size.y(), z2 = size.z() * size.z();
    inertia.setValue(mass / 12 * (y2 + z2), mass / 12 * (x2 + z2), mass / 12 * (x2 + y2));
}
