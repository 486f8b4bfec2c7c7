/*
 * Checks generated meshes by geometry instead of by stored vertex lists, so a builder may change
 * its layout as long as the shape holds. Face normals computed from the winding order are the
 * common measure: they give the enclosed volume, are compared with the stored vertex normals, and
 * pick out the face whose texture directions are examined. The last test ties the pin's texture
 * height to its profile.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/venue/PinRack.h"
#include "engine/assets/MeshBuilder.h"

namespace {
// Here t is the position in the index list where a triangle starts, not the triangle's number. The
// result is not normalized: its length is twice the area, and its direction follows from the
// winding.
Vector3 TriangleNormal(const Mesh& m, size_t t) {
    const Vector3& a = m.vertices[m.indices[t]];
    const Vector3& b = m.vertices[m.indices[t + 1]];
    const Vector3& c = m.vertices[m.indices[t + 2]];
    return Vector3::Cross(b - a, c - a);
}

// Volume enclosed by the triangles, positive when they face outwards.
float SignedVolume(const Mesh& m) {
    // Each triangle adds the signed volume of the tetrahedron it forms with the origin, and for a
    // closed mesh the sum does not depend on where the origin lies. For a 1 x 2 x 3 box centred
    // there, the face at x = 0.5 has area 6 and adds 0.5 * 6 / 3 = 1; six such faces make 6.
    // Summing in double limits the rounding.
    double v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3& a = m.vertices[m.indices[t]];
        v += Vector3::Dot(a, TriangleNormal(m, t)) / 6.0;
    }
    return float(v);
}

const float kPi = 3.14159265f;
}  // namespace

TEST(MeshBuilder, ShapesAreClosedFacingOutwardsWithMatchingNormals) {
    struct Case {
        const char* name;
        Mesh mesh;
        // Zero marks an open, flat shape, for which the volume check is skipped.
        float volume;
        // Relative to the volume. Round shapes need more room, since flat facets cut a little off
        // the true curve.
        float tolerance;
    };
    const Case cases[] = {
        {"sphere", MeshBuilder::Sphere(0.5f, 48, 24), 4.0f / 3.0f * kPi * 0.125f, 0.02f},
        {"box", MeshBuilder::Box({1, 2, 3}), 6.0f, 1e-4f},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 2.0f, 64), kPi * 0.25f * 2.0f, 0.01f},
        {"lathe cone", MeshBuilder::Lathe({{0, 0}, {1, 0}, {1, 0}, {0, 3}}, 64), kPi * 1.0f, 0.01f},
        {"plane", MeshBuilder::Plane(2, 3), 0.0f, 1e-6f},
        {"box in cells", MeshBuilder::Box({1, 2, 3}, 0.4f), 6.0f, 1e-4f},
        {"plane in cells", MeshBuilder::Plane(2, 3, 0.5f), 0.0f, 1e-6f},
        {"quad", MeshBuilder::Quad(2, 3), 0.0f, 1e-6f},
    };
    for (const Case& c : cases) {
        const Mesh& m = c.mesh;
        // These size and index checks are ASSERTs because the loops below use the indices to read
        // vertices, normals and uv without checking again.
        ASSERT_EQ(m.normals.size(), m.vertices.size()) << c.name;
        ASSERT_EQ(m.uv.size(), m.vertices.size()) << c.name;
        ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << c.name;
        if (c.volume > 0) {
            EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * c.tolerance) << c.name;
        }
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const Vector3 face = TriangleNormal(m, t);
            ASSERT_GT(face.magnitude(), 0.0f) << c.name << ": degenerate triangle";
            // A positive dot product means that a corner's normal leans less than 90 degrees from
            // the face, so smooth shading is allowed but a flipped triangle or normal is caught.
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(Vector3::Dot(face, m.normals[m.indices[t + k]]), 0.0f)
                    << c.name << " triangle " << t / 3;
        }
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            EXPECT_NEAR(m.normals[i].magnitude(), 1.0f, 1e-4f) << c.name;
            EXPECT_TRUE(m.uv[i].x >= 0 && m.uv[i].x <= 1 && m.uv[i].y >= 0 && m.uv[i].y <= 1) << c.name;
        }
    }
}

// A sharp rim needs separate vertices at the same place, one with the cap's normal and one with
// the side's. Were they shared and averaged, up and outward would blend to a normal with y near
// 0.707, which falls between the two limits and is reported.
TEST(MeshBuilder, RepeatedProfilePointMakesASharpEdge) {
    const Mesh m = MeshBuilder::Cylinder(1, 2, 16);
    int side = 0, caps = 0;
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const Vector3& n = m.normals[i];
        if (std::fabs(n.y) > 0.999f)
            ++caps;
        else if (std::fabs(n.y) < 1e-4f)
            ++side;
        else
            ADD_FAILURE() << "a normal bent over the rim at vertex " << i;
    }
    EXPECT_GT(side, 0);
    EXPECT_GT(caps, 0);
}

// Seen from outside (x right, y up, looking along +z), pictures lie upright and unmirrored.
TEST(MeshBuilder, TexturesLieUprightAndUnmirrored) {
    struct Case {
        const char* face;
        std::function<Mesh()> make;
        Vector3 normal;  // the face looked at
        Vector3 right;   // the viewer's right
        Vector3 up;      // the picture's up
    };
    // In each case right is the cross product of normal and up, taken component by component. That
    // is why it turns to -x on the back of the box, where the viewer has walked round to the other
    // side.
    const Case cases[] = {
        {"box top",
         [] {
             return MeshBuilder::Box({1, 1, 1});
         },
         {0, 1, 0},
         {1, 0, 0},
         {0, 0, 1}},
        {"box front",
         [] {
             return MeshBuilder::Box({1, 1, 1});
         },
         {0, 0, -1},
         {1, 0, 0},
         {0, 1, 0}},
        {"box back",
         [] {
             return MeshBuilder::Box({1, 1, 1});
         },
         {0, 0, 1},
         {-1, 0, 0},
         {0, 1, 0}},
        {"box right",
         [] {
             return MeshBuilder::Box({1, 1, 1});
         },
         {1, 0, 0},
         {0, 0, 1},
         {0, 1, 0}},
        {"plane", [] { return MeshBuilder::Plane(1, 1); }, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {"quad", [] { return MeshBuilder::Quad(1, 1); }, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        {"lathe, +z side", [] { return MeshBuilder::Cylinder(1, 1, 32); }, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const Mesh m = c.make();
        int checked = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            // 0.98 accepts faces within about 11 degrees of the wanted one. The cylinder needs
            // this slack: with 32 sides its facets are 11.25 degrees apart, and the nearest may be
            // up to half of that away.
            if (Vector3::Dot(TriangleNormal(m, t).normalized(), c.normal) < 0.98f) continue;
            // The directions in which u and v grow across the triangle.
            const uint32_t i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
            const Vector3 e1 = m.vertices[i1] - m.vertices[i0], e2 = m.vertices[i2] - m.vertices[i0];
            const Vector2 d1 = m.uv[i1] - m.uv[i0], d2 = m.uv[i2] - m.uv[i0];
            // Zero would mean that the triangle's uv corners lie on one line, leaving no direction
            // to solve for and a division by zero below.
            const float det = d1.x * d2.y - d2.x * d1.y;
            ASSERT_NE(det, 0.0f) << c.face;
            // Both edges are sums of the two unknown directions, e1 = d1.x * uGrows + d1.y *
            // vGrows and likewise for e2; this solves that pair. With d1 = (1, 0) and d2 = (0, 1)
            // it gives simply e1 and e2.
            const Vector3 uGrows = (e1 * d2.y - e2 * d1.y) / det;
            const Vector3 vGrows = (e2 * d1.x - e1 * d2.x) / det;
            EXPECT_GT(Vector3::Dot(uGrows, c.right), 0.0f) << c.face << ": u runs against the viewer's right";
            EXPECT_LT(Vector3::Dot(vGrows, c.up), 0.0f) << c.face << ": v does not run down the picture";
            ++checked;
        }
        // Without this a mesh that lacks the face would pass, as every triangle would have been
        // skipped.
        EXPECT_GT(checked, 0) << c.face;
    }
}

TEST(MeshBuilder, PinMeshMapsHeightFromCrownToBase) {
    const Mesh m = PinMesh();
    // The profile runs from the base to the crown, so v is 0 at the top of the pin, 0.5 halfway
    // and 1 at the bottom.
    const float base = PinProfile().front().y, crown = PinProfile().back().y;
    for (size_t i = 0; i < m.vertices.size(); ++i)
        EXPECT_NEAR(m.uv[i].y, (crown - m.vertices[i].y) / (crown - base), 1e-5f);
    EXPECT_NEAR(crown - base, 0.3125f, 1e-4f);
}
