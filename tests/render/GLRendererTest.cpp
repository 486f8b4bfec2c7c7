/*
 * Draws small scenes through the real renderer in a window and checks chosen pixels of the picture
 * read back. A test builds its scene from game objects, runs a frame with Step, takes the screen
 * with Capture and looks pixels up with At, so a scene has to be complete before Step. Pixel y
 * runs upwards, for the overlay as for the captured picture. The overlay callback is registered
 * apart from the scene, so the fixture keeps its id to take it out again. Probe positions follow
 * from the camera's distance and its vertical field of view.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/assets/MeshBuilder.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/GameObject.h"
#include "tests/render/WindowFixture.h"
#include "tests/support/SceneFixture.h"

namespace {
constexpr int kW = 240, kH = 320;

// A globe of 17 rings by 25 columns, 425 vertices. The last column lies on the first but has its
// own vertices, because u is 1 there and 0 at the start; shared ones would squeeze the whole
// picture backwards into the last strip.
std::shared_ptr<Mesh> Sphere(float r) {
    auto m = std::make_shared<Mesh>();
    const int rings = 16, segs = 24;
    for (int i = 0; i <= rings; ++i)
        for (int j = 0; j <= segs; ++j) {
            // th goes from 0 at the top (+y) to PI at the bottom, so i = 8 is the equator. ph goes
            // round the y axis, with j = 6 pointing along +z.
            float th = Mathf::PI * i / rings, ph = 2 * Mathf::PI * j / segs;
            Vector3 n{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
            m->vertices.push_back(n * r);
            m->normals.push_back(n);
            m->uv.push_back({static_cast<float>(j) / segs, 1 - static_cast<float>(i) / rings});
        }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segs; ++j) {
            // A ring is segs + 1 = 25 vertices long, so b lies right below a: i = 1, j = 2 gives a
            // = 27 and b = 52, and the triangles 27, 52, 28 and 28, 52, 53.
            uint32_t a = i * (segs + 1) + j, b = a + segs + 1;
            m->indices.insert(m->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return m;
}

class GLRendererTest : public WindowFixture {
protected:
    GLRendererTest() : WindowFixture(kW, kH) {}
    GLRendererTest(int w, int h, int msaa) : WindowFixture(w, h, msaa) {}
    // The callback goes before the base fixture closes down, so a later test does not draw this
    // one's overlay.
    void TearDown() override {
        if (overlay) Overlay2D::Remove(overlay);
        WindowFixture::TearDown();
    }
    // The camera is left unturned and so looks along +z, which is why the tests put it at a
    // negative z. It is returned so that a test can still turn it or widen its view before Step.
    Camera* AddCamera(Vector3 at, Color background) {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition(at);
        Camera* cam = go->AddComponent<Camera>();
        cam->backgroundColor = background;
        cam->fieldOfView = 40;
        return cam;
    }
    // The id from Overlay2D::Add; 0 stands for no overlay, and TearDown then removes nothing.
    int overlay = 0;
};

// A landscape window at four samples: the portrait screen in the middle, bars beside it.
class MultisampledGLRendererTest : public GLRendererTest {
protected:
    MultisampledGLRendererTest() : GLRendererTest(400, 300, 4) {}
};

TEST_F(GLRendererTest, DrawsALitMeshUnderTheUiAndReadsItBack) {
    AddCamera({0, 0, -6}, {0.1f, 0.2f, 0.4f, 1});
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    // The light shines along its forward axis: to the right, down and away from the camera.
    sun->transform()->SetRotation(Quaternion::LookRotation({0.3f, -0.4f, 1.0f}));
    GameObject* ball = GameObject::Create("Ball");
    auto* mr = ball->AddComponent<MeshRenderer>();
    mr->mesh = Sphere(1.0f);
    mr->sharedMaterial = std::make_shared<Material>();
    mr->sharedMaterial->color = {0.9f, 0.1f, 0.1f, 1};
    overlay = Overlay2D::Add([](DrawList2D& list) {
        list.AddQuad(nullptr, {10, 10, 60, 30}, {0, 1, 0, 1});
        TextRun t;
        t.text = "<b>STRIKE</b>";
        t.fontSize = 28;
        // The box takes the top 50 rows, 270 to 319, the same rows the count of white pixels scans
        // below.
        t.box = {0, kH - 50.0f, static_cast<float>(kW), 50};
        t.color = Color::white();
        list.AddText(t);
    });
    Step();
    auto shot = Capture();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), platform->screenWidth());

    // At 6 units and 40 degrees the view is 2 * 6 * tan(20) = 4.37 units high over 320 pixels, so
    // the ball's radius is about 73 pixels. The probes below, some 35 and 42 pixels from the
    // centre, both land on it.
    Color center = At(*shot, kW / 2, kH / 2);
    EXPECT_GT(center.r, 0.3f);
    EXPECT_LT(center.g, center.r * 0.5f);
    // Lit from the front-left and above: the lit side is brighter than the shadowed one.
    Color litSide = At(*shot, kW / 2 - 25, kH / 2 + 25), darkSide = At(*shot, kW / 2 + 30, kH / 2 - 30);
    EXPECT_GT(litSide.r, darkSide.r + 0.1f);
    // Pixel (235, 80) is 140 pixels from the centre, well off the ball, above the green quad and
    // below the text, so it shows the bare background.
    Color corner = At(*shot, kW - 5, 80);
    EXPECT_NEAR(corner.b, 0.4f, 0.02f);
    EXPECT_NEAR(corner.r, 0.1f, 0.02f);
    Color quad = At(*shot, 40, 25);
    EXPECT_GT(quad.g, 0.95f);
    EXPECT_LT(quad.r, 0.05f);

    // The ball ends near row 234 and the background is a dark blue, so in these rows a pixel
    // bright in all three channels comes from the text.
    int white = 0;
    for (int y = kH - 50; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (Color c = At(*shot, x, y); c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
    EXPECT_GT(white, 150) << "the text is drawn";
}

TEST_F(GLRendererTest, SamplesTheShadersSlotWithItsTiling) {
    AddCamera({0, 0, -3}, Color::black());
    // Top half red, bottom half blue; drawn through the slot the material names.
    auto tex = std::make_shared<Texture2D>(4, 4);
    tex->mipmaps = false;
    // Row 0 of the texture shows at the top of the quad, the opposite way up from the captured
    // picture's rows.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, y < 2 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    // The second argument names the slot the shader reads. Were the main texture drawn instead,
    // the white would fail the upper limit of 0.1 on the other channel in each band.
    auto mat = std::make_shared<Material>(ShaderKind::Unlit, "_node_9046");
    mat->SetTexture("_node_9046", tex);
    mat->SetMainTexture(std::make_shared<Texture2D>(2, 2));  // white: must not be the one drawn
    mat->SetTextureScale("_node_9046", {1, 2});
    GameObject* q = GameObject::Create("Quad");
    auto* mr = q->AddComponent<MeshRenderer>();
    // Exactly filling the view: 3 units away with a 40 degree field of view.
    float viewH = 2 * 3 * std::tan(20 * Mathf::Deg2Rad);
    // The builder's quad: its picture stands upright on the screen.
    mr->mesh = std::make_shared<Mesh>(
        MeshBuilder::Quad(viewH * platform->screenWidth() / platform->screenHeight(), viewH));
    mr->sharedMaterial = mat;
    Step();
    auto shot = Capture();
    ASSERT_TRUE(shot);
    // Two repeats down the screen: red, blue, red, blue from the top.
    int h = platform->screenHeight();
    std::vector<Color> bands;
    // Takes the middle of each quarter, counted from the top: with h = 320 the rows are 279, 199,
    // 119 and 39.
    for (int i = 0; i < 4; ++i) bands.push_back(At(*shot, kW / 2, h - 1 - (h * (2 * i + 1)) / 8));
    for (int i = 0; i < 4; ++i) {
        bool red = i % 2 == 0;
        EXPECT_GT(red ? bands[i].r : bands[i].b, 0.9f) << "band " << i;
        EXPECT_LT(red ? bands[i].b : bands[i].r, 0.1f) << "band " << i;
    }
}

TEST_F(GLRendererTest, AFarPictureShowsTheMeanOfItsPixelsAtAnySize) {
    AddCamera({0, 0, -3}, Color::black());
    // Red and blue columns a pixel wide, drawn a few pixels across: only the smaller levels show.
    // Neither side a power of two nor the two sides alike, so the levels end at 1 x 1 unevenly.
    auto tex = std::make_shared<Texture2D>(48, 13);
    // 48 columns give 24 red and 24 blue, so the mean is exactly half of each.
    for (int y = 0; y < tex->height(); ++y)
        for (int x = 0; x < tex->width(); ++x)
            tex->SetPixel(x, y, x % 2 ? Color{0, 0, 1, 1} : Color{1, 0, 0, 1});
    auto mat = std::make_shared<Material>(ShaderKind::Unlit);
    mat->SetMainTexture(tex);
    GameObject* q = GameObject::Create("Quad");
    auto* mr = q->AddComponent<MeshRenderer>();
    // The view is 2.18 units high at this distance, so the quad is about 4.4 pixels wide and each
    // pixel spans some 11 texels. The levels needed are 48 x 13, 24 x 6, 12 x 3, 6 x 1, 3 x 1 and
    // 1 x 1; GL samples a texture with a gap in that chain as black.
    mr->mesh = std::make_shared<Mesh>(MeshBuilder::Quad(0.03f, 0.03f));
    mr->sharedMaterial = mat;
    Step();
    auto shot = Capture();
    ASSERT_TRUE(shot);
    Color c = At(*shot, platform->screenWidth() / 2, platform->screenHeight() / 2);
    EXPECT_NEAR(c.r, 0.5f, 0.06f);
    EXPECT_NEAR(c.b, 0.5f, 0.06f);
}

TEST_F(GLRendererTest, LacqueredFloorsMirrorWhatStandsOnThemShadowsDarkenAndParticlesGlow) {
    Camera* cam = AddCamera({0, 1, -4}, Color::black());
    cam->transform->SetEulerAngles({12, 0, 0});
    cam->fieldOfView = 90;  // wide enough to see past the floor's sides
    auto floor = std::make_shared<Material>();
    floor->color = {0.4f, 0.4f, 0.4f, 1};
    // Without specular and sheen the bare floor stays grey, so red in it can be put down to the
    // mirror image.
    floor->specular = 0;
    floor->sheen = 0;
    floor->mirror = 0.8f;
    GameObject* f = GameObject::Create("Floor");
    auto* fr = f->AddComponent<MeshRenderer>();
    fr->mesh = std::make_shared<Mesh>(MeshBuilder::Plane(6, 10));
    fr->sharedMaterial = floor;
    // Returns the material that the renderer component holds, so a change made through the result,
    // such as the emission below, still reaches the ball.
    auto redBall = [](const char* name, Vector3 at, float radius, ShaderKind kind) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = std::make_shared<Mesh>(MeshBuilder::Sphere(radius, 32, 16));
        r->sharedMaterial = std::make_shared<Material>(kind);
        r->sharedMaterial->color = {1, 0, 0, 1};
        return r->sharedMaterial;
    };
    // Its underside, which the floor shows, is unlit: it glows.
    redBall("Ball", {0, 0.6f, 0}, 0.5f, ShaderKind::Lit)->emission = {0.8f, 0, 0, 1};
    // Beside the floor: its mirror image falls where no floor is, inside the floor's screen bounds.
    redBall("Aside", {4.5f, 0.3f, 5}, 0.25f, ShaderKind::Unlit);
    ParticleSettings glow;
    // With no steady emission the burst is the one source. Its 40 particles have no speed and
    // outlive the frame, so they lie on one spot and their light adds up there.
    glow.emissionRate = 0;
    glow.bursts = {{0, 40}};
    glow.startSpeed = 0;
    glow.startSize = 0.6f;
    glow.startLifetime = 10;
    GameObject* shadow = GameObject::Create("BallShadow");
    // Lifted a hair above the floor, so the two surfaces do not fight over the same depth.
    shadow->transform()->SetPosition({-1.2f, 0.002f, 4});
    auto* sr = shadow->AddComponent<MeshRenderer>();
    sr->mesh = std::make_shared<Mesh>(MeshBuilder::Plane(1.2f, 1.2f));
    sr->sharedMaterial = std::make_shared<Material>(ShaderKind::BlobShadow);
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform()->SetPosition({0.45f, 0.9f, -1.5f});
    sparks->AddComponent<ParticleSystem>(glow);
    Step();
    auto shot = Capture();
    ASSERT_TRUE(shot);

    // Projects with the camera as it stands now, so the camera must not be moved between Step and
    // these lookups.
    auto at = [&](Vector3 world) {
        Vector3 p = cam->WorldToScreenPoint(world);
        return At(*shot, static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The ball's centre, 0.6 above the floor, has its mirror image 0.6 below it. The bare spot and
    // the shadow lie at x 1.2 and -1.2 at the same depth, which makes their brightness comparable.
    Color mirrored = at({0, -0.6f, 0}), plain = at({1.2f, 0, 4});
    EXPECT_GT(mirrored.r, mirrored.g + 0.08f) << "the ball shows in the floor";
    // The line of sight to this image crosses the floor's plane at x = 3.46, past the floor's edge
    // at 3.
    EXPECT_LT(at({4.5f, -0.3f, 5}).r, 0.05f) << "nothing is mirrored where no floor is";
    EXPECT_NEAR(plain.r, plain.g, 0.02f);
    EXPECT_GT(plain.r, 0.1f) << "the floor is drawn";
    EXPECT_LT(at({-1.2f, 0, 4}).r, plain.r * 0.5f) << "the blob shadow darkens the floor under it";
    Color glowing = at({0.45f, 0.9f, -1.5f});
    EXPECT_GT(glowing.r + glowing.g + glowing.b, 2.0f) << "the particles add up to a bright spot";
}

TEST_F(MultisampledGLRendererTest, SmoothsTheSceneEdgesUnderASharpOverlayOnTheScreenBetweenBars) {
    AddCamera({0, 0, -6}, Color::black());
    GameObject* ball = GameObject::Create("Ball");
    auto* mr = ball->AddComponent<MeshRenderer>();
    mr->mesh = Sphere(1.0f);
    mr->sharedMaterial = std::make_shared<Material>(ShaderKind::Unlit);
    mr->sharedMaterial->color = {1, 0, 0, 1};
    overlay = Overlay2D::Add([](DrawList2D& list) { list.AddQuad(nullptr, {10, 10, 40, 30}, {0, 1, 0, 1}); });
    Step();
    auto shot = Capture();
    ASSERT_TRUE(shot);
    const int w = platform->screenWidth(), h = platform->screenHeight();
    ASSERT_LT(w, 400) << "the screen is narrower than the window";

    // The ball is unlit and of one colour, so its middle gives the full value, and pixels between
    // 20 and 80 percent of it can lie only on the outline.
    const float full = At(*shot, w / 2, h / 2).r;
    ASSERT_GT(full, 0.5f);
    int between = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (float r = At(*shot, x, y).r; r > full * 0.2f && r < full * 0.8f) ++between;
    EXPECT_GT(between, 60) << "the ball's outline blends into the background";
    // The quad covers columns 10 to 49 and rows 10 to 39. Its corner pixels must be fully green
    // and the columns next to it, 9 and 50, free of green.
    for (int x : {10, 49})
        for (int y : {10, 39}) {
            Color c = At(*shot, x, y);
            EXPECT_GT(c.g, 0.95f) << x << "," << y;
            EXPECT_LT(c.r, 0.05f);
        }
    EXPECT_LT(At(*shot, 9, 20).g, 0.05f) << "the overlay's edges stay sharp";
    EXPECT_LT(At(*shot, 50, 20).g, 0.05f);

    // These reads are in window pixels, where the screen starts at barX, while At counts from the
    // screen's own corner. For a screen 200 wide, barX is 100 and the probes are at 2 and 302.
    const int barX = (400 - w) / 2;
    for (int x : {2, barX + w + 2}) {
        // Starts out white, so a read that writes nothing fails the check.
        unsigned char px[4] = {255, 255, 255, 255};
        glReadPixels(x, h / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        EXPECT_LT(px[0] + px[1] + px[2], 8) << "the bar at x " << x << " is black";
    }
}
}  // namespace
