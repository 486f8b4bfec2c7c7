#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/Frustum.h"

// Whether a lit surface's highlight can show anywhere on it this frame. The highlight is
// peak x exp2(k (n.h - 1)) (n the surface normal, h the half vector between the ways to the light
// and to the eye), so below some n.h it stays under half an 8-bit step and changes no pixel. A mesh
// is split once into patches of nearly one normal and a small size. Each frame a patch bounds the
// half vectors of its points by the cone of directions the eye sees it in; one that might come
// near its highlight is looked at again triangle by triangle, and a triangle by its quarters, until
// each piece is either out of reach or small enough to show. A mesh none of whose pieces can show
// a highlight is drawn by the program without one, which on a software rasterizer saves the
// costliest part of the lit shading of most of the hall.
namespace HighlightCull {

// A part of a mesh bounded for the test: a sphere round it and cones round its normals.
struct Bounds {
    Vector3 center;
    float radius = 0;
    Vector3 normal;        // unit: the way it faces
    float spread = 0;      // radians from `normal` to the farthest of its (vertex) normals
    float faceSpread = 0;  // ... and to the farthest of its triangles' outside normals
};

struct Patch {
    Bounds bounds;
    uint32_t first = 0, count = 0;  // its triangles, in Patches::corners (three corners each)
};

struct Patches {
    std::vector<Patch> patches;
    std::vector<Vector3> corners, normals;  // by patch, three a triangle; normals as the mesh gives them
    std::vector<Vector3> outside;           // a triangle's outside normal, unit
    bool everywhere = false;  // the normals turn too much for a few patches: always drawn with it
    bool flat = false;        // every triangle's vertex normals are one: its light is the same all over it
};

// The patches of a mesh with these vertex normals; `crossIsOutside` tells which side of a
// triangle (by the cross product of its edges in index order) is the one drawn when faces are culled.
Patches Build(const std::vector<Vector3>& vertices, const std::vector<Vector3>& normals,
              const std::vector<uint32_t>& indices, bool crossIsOutside);

// The least n.h at which a highlight of brightness `peak` (at n.h = 1, light included) and
// exponent `exponent` reaches half an 8-bit step; above 1 when it never does.
float VisibleCosine(float peak, float exponent);

// Whether some point of the mesh, placed by `model`, may show its highlight to an eye at `eye`
// within the view `frustum`, under light coming from `toLight` (unit, surface to light). It says
// no only where no point can. `twoSided`: back faces are drawn too, lit with their normal turned round.
bool CanShow(const Patches& mesh, const Matrix4x4& model, const std::array<Plane, 6>& frustum,
             const Vector3& eye, const Vector3& toLight, float visibleCosine, bool twoSided);

}  // namespace HighlightCull
