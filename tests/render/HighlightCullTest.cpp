/*
 * Checks the test that decides whether a mesh's specular highlight can be seen at all, and so
 * whether it may be drawn without one. Random views compare its answer with a brute-force search
 * over sampled points, fixed views try each reason for refusing, and a rendered hall is compared
 * with the cull off and on. The demands are uneven: refusing a highlight that shows is an error,
 * while allowing one that does not merely costs time. Counts of shown and refused highlights keep
 * the tests from passing emptily.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "engine/assets/MeshBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/HighlightCull.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "tests/render/WindowFixture.h"

namespace {
// Half of one 8-bit step, about 0.00196: anything fainter added to black rounds back to 0.
constexpr float kInvisible = 0.5f / 255.0f;

// A view that takes in everything near.
const std::array<Plane, 6> kAll = {Plane{{1, 0, 0}, 100},  Plane{{-1, 0, 0}, 100}, Plane{{0, 1, 0}, 100},
                                   Plane{{0, -1, 0}, 100}, Plane{{0, 0, 1}, 100},  Plane{{0, 0, -1}, 100}};

// The patches are built in the mesh's own space, so one set serves every model matrix tried on
// that mesh.
HighlightCull::Patches PatchesOf(const Mesh& m) {
    return HighlightCull::Build(m.vertices, m.normals, m.indices, true);
}

// The highlight the lit program adds at one point, as its fragment shader works it out.
float Highlight(Vector3 n, Vector3 at, Vector3 eye, Vector3 toLight, float peak, float exponent) {
    // A normal blended between corners is shorter than 1 and has to be brought back to length
    // before the dot products.
    n = n.normalized();
    Vector3 half = (toLight + (eye - at).normalized()).normalized();
    float ndl = std::max(Vector3::Dot(n, toLight), 0.0f);
    float nh = std::max(Vector3::Dot(n, half), 0.0f);
    // 1.442695 is 1 / ln 2, so the power equals e^(exponent * (nh - 1)): with exponent 128 and nh
    // 0.99 it is e^-1.28, about 0.28. The last factor fades the highlight out towards the unlit
    // side and reaches 1 at ndl 0.25.
    return std::exp2(exponent * 1.442695f * (nh - 1)) * peak * std::min(1.0f, ndl * 4);
}

// The brightest highlight found on points spread over every triangle the eye sees.
float BrightestSeen(const Mesh& m, const Matrix4x4& model, Vector3 eye, Vector3 toLight, float peak,
                    float exponent, bool twoSided) {
    // Normals go through the inverse transpose, which keeps them at right angles to the surface
    // under any scale.
    Matrix4x4 normalMat = model.Inverse().Transposed();
    float best = 0;
    // Adding 2 to t, rather than subtracting from the size, keeps an empty index list from
    // wrapping round; the result is then 0.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vector3 p[3], n[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = model.MultiplyPoint3x4(m.vertices[m.indices[t + k]]);
            n[k] = normalMat.MultiplyVector(m.normals[m.indices[t + k]]).normalized();
        }
        Vector3 outside = Vector3::Cross(p[1] - p[0], p[2] - p[0]);
        // Six steps give 28 points per triangle, corners and edges included. A peak between them
        // can be missed, so the result may be too low but not too high, which suits a check that
        // only asks whether something shows.
        constexpr int kSteps = 6;
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; i + j <= kSteps; ++j) {
                // The three weights add up to 1: i = 2, j = 3 gives 1/3, 1/2 and 1/6.
                float a = static_cast<float>(i) / kSteps, b = static_cast<float>(j) / kSteps, c = 1 - a - b;
                Vector3 at = p[0] * a + p[1] * b + p[2] * c, normal = n[0] * a + n[1] * b + n[2] * c;
                bool front = Vector3::Dot(outside, eye - at) > 0;
                // A one-sided mesh does not show its back. On a two-sided one the normal is turned
                // towards the eye instead.
                if (!front && !twoSided) continue;
                best = std::max(best,
                                Highlight(front ? normal : normal * -1.0f, at, eye, toLight, peak, exponent));
            }
    }
    return best;
}

// Three normally distributed parts favour no direction once normalised; evenly spread ones would
// crowd towards the corners of a cube.
Vector3 RandomDirection(std::mt19937& rng) {
    std::normal_distribution<float> g;
    return Vector3{g(rng), g(rng), g(rng)}.normalized();
}
}  // namespace

TEST(HighlightCullTest, NeverLeavesOutAHighlightThatShowsAndLeavesOutMostThatCannot) {
    struct Shape {
        const char* name;
        Mesh mesh;
        bool twoSided;
    };
    const Shape shapes[] = {
        {"lane", MeshBuilder::Plane(1.05f, 18, 0.5f), false},
        {"wall seen from both sides", MeshBuilder::Plane(3, 2, 0.5f), true},
        {"kickback", MeshBuilder::Box({0.4f, 0.9f, 6}, 0.5f), false},
        {"ball", MeshBuilder::Sphere(0.5f, 32, 16), false},
        {"eight-sided post", MeshBuilder::Cylinder(0.1f, 1.5f, 8), false},
    };
    // The seed is fixed, so a failing trial comes back when the test is run again. The shapes draw
    // from one generator in turn, so adding a shape changes the trials of those after it.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0, 1);
    for (const Shape& s : shapes) {
        HighlightCull::Patches patches = PatchesOf(s.mesh);
        int shown = 0, culled = 0;
        for (int trial = 0; trial < 300; ++trial) {
            Matrix4x4 model = Matrix4x4::TRS({u(rng) * 4 - 2, u(rng) - 0.5f, u(rng) * 4 - 2},
                                             Quaternion::AngleAxis(u(rng) * 360, RandomDirection(rng)),
                                             Vector3::one() * (0.5f + u(rng)));
            // The eye is 1 to 9 units from the origin, which may put it inside a shape or close to
            // its surface.
            Vector3 eye = RandomDirection(rng) * (1 + u(rng) * 8);
            Vector3 toLight = RandomDirection(rng);
            // The exponent runs from 2 to 2048, spread evenly over its powers of two so that broad
            // highlights are tried as often as tight ones; the peak runs from 0.01 to 4.01.
            float exponent = std::exp2(1 + 10 * u(rng)), peak = 0.01f + 4 * u(rng);
            float brightest = BrightestSeen(s.mesh, model, eye, toLight, peak, exponent, s.twoSided);
            bool can = HighlightCull::CanShow(patches, model, kAll, eye, toLight,
                                              HighlightCull::VisibleCosine(peak, exponent), s.twoSided);
            // Checked in this direction alone: the cull may let a faint highlight through.
            if (brightest >= kInvisible) {
                ++shown;
                ASSERT_TRUE(can) << s.name << ", trial " << trial << ": a highlight of " << brightest * 255
                                 << " steps is left out";
            }
            culled += !can;
        }
        // Enough trials must show a highlight, or the assertion above would hardly have been put
        // to work.
        EXPECT_GT(shown, 20) << s.name;
        if (!patches.everywhere) {
            EXPECT_GT(culled, 15) << s.name << ": the cull hardly ever works";
        }
    }
}

TEST(HighlightCullTest, AFloorUnderALampShowsItsHighlightUnlessItIsTooFaint) {
    Mesh floor = MeshBuilder::Plane(1, 18, 0.5f);
    auto patches = PatchesOf(floor);
    EXPECT_FALSE(patches.everywhere);
    Matrix4x4 at;
    // With the lamp straight overhead, the mirror spot is right below the eye at (0, 0, -6), on a
    // floor that reaches from z -9 to 9.
    const Vector3 eye{0, 1.5f, -6}, lamp = Vector3::up();
    // By the formula above, peak 1 and exponent 128 sink to half a step at a cosine of about
    // 0.951, some 18 degrees off the mirror direction. A peak of 0.001 is below half a step even
    // at cosine 1.
    const float bright = HighlightCull::VisibleCosine(1, 128);
    EXPECT_TRUE(HighlightCull::CanShow(patches, at, kAll, eye, lamp, bright, false));
    EXPECT_FALSE(HighlightCull::CanShow(patches, at, kAll, eye, lamp,
                                        HighlightCull::VisibleCosine(0.001f, 128), false))
        << "a highlight below half a step never shows";
    EXPECT_FALSE(HighlightCull::CanShow(patches, at, kAll, {0, -1.5f, -6}, lamp, bright, false))
        << "seen from below, a one-sided floor is culled";
    EXPECT_FALSE(
        HighlightCull::CanShow(patches, at, kAll, eye, Vector3{0, -1, 1}.normalized(), bright, false))
        << "lit from below, its top has no highlight";
    // Looking up and away from the floor, with the spot below the eye out of the picture.
    Matrix4x4 lookingUp = Matrix4x4::Perspective(40, 0.5625f, 0.1f, 100) *
                          Matrix4x4::TRS(eye, Quaternion::Euler(-60, 0, 0), Vector3::one()).Inverse();
    // Pitched up 60 degrees with a 40 degree view, the camera sees from 40 to 80 degrees above the
    // horizon, so just the frustum planes can rule this highlight out.
    EXPECT_FALSE(HighlightCull::CanShow(patches, at, FrustumPlanes(lookingUp), eye, lamp, bright, false))
        << "what the camera does not see shows nothing";
}

namespace {
class HighlightCullWindowTest : public WindowFixture {
protected:
    HighlightCullWindowTest() : WindowFixture(160, 240) {}
};
}  // namespace

// In a hall of glossy walls, a floor and a ball, some highlights show and most walls' cannot: the
// picture is the same whether the hopeless ones are drawn with their highlight or without.
TEST_F(HighlightCullWindowTest, AHallLooksTheSameWithTheHopelessHighlightsLeftOut) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->transform()->SetPosition({0, 1.2f, -3});
    eye->transform()->SetEulerAngles({10, 0, 0});
    Camera* cam = eye->AddComponent<Camera>();
    cam->backgroundColor = Color::black();
    cam->fieldOfView = 70;
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform()->SetEulerAngles({50, 0, 0});  // shining down the hall
    lamp->AddComponent<Light>()->intensity = 1.2f;
    // The walls, floor and ball share one colour and differ in specular and smoothness, which set
    // how strong and how tight a highlight is.
    auto place = [](const char* name, Mesh mesh, Vector3 at, Vector3 turn, float specular, float smoothness) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles(turn);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = std::make_shared<Mesh>(std::move(mesh));
        r->sharedMaterial = std::make_shared<Material>(ShaderKind::Lit);
        r->sharedMaterial->color = {0.5f, 0.45f, 0.6f, 1};
        r->sharedMaterial->specular = specular;
        r->sharedMaterial->smoothness = smoothness;
    };
    place("Floor", MeshBuilder::Plane(3, 12, 0.5f), {0, 0, 3}, {}, 0.4f, 0.4f);
    place("WallLeft", MeshBuilder::Box({0.3f, 2, 12}, 0.5f), {-1.6f, 1, 3}, {}, 0.4f, 0.6f);
    place("WallRight", MeshBuilder::Box({0.3f, 2, 12}, 0.5f), {1.6f, 1, 3}, {}, 0.9f, 0.8f);
    place("Back", MeshBuilder::Box({3, 2, 0.3f}, 0.5f), {0, 1, 9}, {}, 0.5f, 0.7f);
    place("Ball", MeshBuilder::Sphere(0.4f, 32, 16), {0.3f, 0.4f, 1}, {}, 0.6f, 0.8f);

    auto* gl = platform->renderer();
    // The same still scene is drawn twice; nothing in it may change between the two captures. The
    // count is read straight after each frame because it describes the last one drawn.
    gl->SetHighlightCull(false);
    Step();
    auto whole = Capture();
    EXPECT_EQ(gl->lastFrameStats().highlightsCulled, 0);
    gl->SetHighlightCull(true);
    Step();
    auto culled = Capture();
    EXPECT_GE(gl->lastFrameStats().highlightsCulled, 2)
        << "the walls facing away from the lamp's mirror go without";
    // Both pictures must exist before either is read.
    ASSERT_TRUE(whole && culled);
    ASSERT_EQ(whole->pixels().size(), culled->pixels().size());
    int worst = 0, bright = 0;
    for (size_t i = 0; i < whole->pixels().size(); ++i) {
        worst = std::max(worst, std::abs(whole->pixels()[i] - culled->pixels()[i]));
        // Counts the green bytes alone. Green is the weakest channel of the material, 0.45, so
        // values above 200 are taken for highlight.
        bright += i % 4 == 1 && whole->pixels()[i] > 200;
    }
    EXPECT_LE(worst, 1) << "pixels differ by more than rounding";
    EXPECT_GT(bright, 3) << "some highlight shows in the picture";
}
