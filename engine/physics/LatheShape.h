#pragma once
#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>

#include <vector>

#include "engine/math/Vector.h"

// The convex hull of a profile turned about the y axis in a number of flat sides, as
// MeshBuilder::Lathe turns it: the same solid a hull of the lathe's vertices gives, with the
// support point found from the profile and the sides separately (one pass over each instead of
// one over every vertex), which is most of what a contact between two such shapes costs.
class LatheShape : public btConvexInternalAabbCachingShape {
public:
    // profile: (radius, height) pairs; sides: 3 or more.
    LatheShape(const std::vector<Vector2>& profile, int sides);

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& dir) const override;
    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* dirs, btVector3* out,
                                                           int count) const override;
    void calculateLocalInertia(btScalar mass, btVector3& inertia) const override;
    const char* getName() const override { return "Lathe"; }
    int getNumPreferredPenetrationDirections() const override { return 0; }
    void getPreferredPenetrationDirection(int, btVector3&) const override {}

    // How far the solid (without margin, unscaled) reaches along dir and against it: the smallest
    // and largest dot product of dir with its points.
    void Extent(const btVector3& dir, btScalar& lo, btScalar& hi) const;

    // The point of the solid furthest along dir (as the support point) and the middle of the
    // face or edge there when several corners lie within `tie` of it along dir: a base or a
    // side flat against dir is met at its middle, not at one of its corners. Scaled.
    btVector3 FurthestPatch(const btVector3& dir, btScalar tie, btVector3& furthest) const;

private:
    struct Ring {
        btScalar radius, height;
    };
    struct Side {
        btScalar x, z;  // unit direction of the side's corner line
    };
    std::vector<Ring> rings_;
    std::vector<Side> sides_;
    btScalar widest_ = 0;  // the largest ring radius
};
