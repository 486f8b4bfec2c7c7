#pragma once
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/math/Vector.h"

// Meshes made in code, with normals and uvs, centred on the origin unless said otherwise.
// Triangles wind counter-clockwise seen from outside (their cross product points out). Seen from
// outside in the game's view (x right, y up, looking along +z), a texture lies upright and
// unmirrored on every face, with its first image row (v = 0) at the top; on upward faces the top
// of the image points along +z.
class MeshBuilder {
public:
    static Mesh Sphere(float radius, int segments = 24, int rings = 12);
    // Each face split into a grid of cells no longer than `cell` (0: one cell a face), for
    // what is lit or shaded per vertex.
    static Mesh Box(const Vector3& size, float cell = 0);
    // Upright along y from 0 to height, with flat caps.
    static Mesh Cylinder(float radius, float height, int segments = 24);
    // A solid of revolution about the y axis. profile holds (radius, height) points from the bottom
    // up; a point repeated makes a sharp edge there instead of a smooth one. u runs once around
    // from the +z side, v along the profile from its last point (0) to its first (1).
    static Mesh Lathe(const std::vector<Vector2>& profile, int segments = 24);
    // Flat, in the xz plane, facing +y.
    static Mesh Plane(float width, float depth, float cell = 0);
    // Flat, in the xy plane, facing -z (towards a camera looking down +z).
    static Mesh Quad(float width, float height);
};
