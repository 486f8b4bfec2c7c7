// Frame cost of the GL renderer at the phone's 1080 x 1920, in one window and one driver: a bare
// clear-and-swap frame against a typical lane scene (three lanes with lacquered mirror floors, a
// rack, the ball with its shadow and a fire trail, a score card over it) from the throwing view
// and from the pin-side view. Needs a display (DISPLAY, e.g. Xvfb :99 -screen 0 1080x1920x24).
//   PINFALL_BENCH_MSAA=0|2|4   multisampling of the window (default 4, the game's default)
//   PINFALL_BENCH_SHOTS=DIR    also writes DIR/aim.png and DIR/pins.png of the scene
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/art/ArtLibrary.h"
#include "content/effects/BallEffects.h"
#include "content/venue/PinRack.h"
#include "content/venue/VenueLayout.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/assets/Png.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace {
using L = VenueLayout;
constexpr int kWidth = 1080, kHeight = 1920;

SdlPlatform* Window() {
    static std::unique_ptr<SdlPlatform> window = [] {
        SdlPlatform::Options o;
        o.width = kWidth;
        o.height = kHeight;
        o.vsync = false;
        const char* msaa = std::getenv("PINFALL_BENCH_MSAA");
        o.msaa = msaa ? std::atoi(msaa) : 4;
        auto w = std::make_unique<SdlPlatform>(o);
        if (!w->Init()) w.reset();
        return w;
    }();
    return window.get();
}

std::shared_ptr<Material> Lit(const std::string& texture, float spec, float smooth, float sheen,
                              const std::string& slot = Material::kMainTex) {
    auto m = std::make_shared<Material>(ShaderKind::Lit, slot);
    if (!texture.empty()) m->SetTexture(slot, Resources::Load<Texture2D>(texture));
    m->specular = spec;
    m->smoothness = smooth;
    m->sheen = sheen;
    return m;
}

GameObject* Put(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vector3 at,
                Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = at;
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = std::move(mat);
    return go;
}

void BuildLane(float x, int laneItem, const std::shared_ptr<Mesh>& pin, const std::shared_ptr<Material>& pinMat) {
    const float length = L::kPitEdgeZ - L::kFoulLineZ;
    const float midZ = (L::kPitEdgeZ + L::kFoulLineZ) * 0.5f;
    auto lane = Lit("Textures/LaneTexture/dl_" + std::to_string(laneItem), 0.6f, 0.85f, 0.25f);
    lane->SetMainTextureScale({1, 3});
    lane->mirror = 0.45f;
    Put("Lane", std::make_shared<Mesh>(MeshBuilder::Plane(2 * L::kLaneHalfWidth, length)), lane,
        {x, L::kLaneTop, midZ});
    auto approach = Lit("Textures/LaneTexture/dl_" + std::to_string(laneItem), 0.3f, 0.6f, 0.15f);
    approach->SetMainTextureScale({2.5f, 0.7f});
    approach->color = {0.7f, 0.62f, 0.55f, 1};
    Put("Approach", std::make_shared<Mesh>(MeshBuilder::Plane(1.7f, 4)), approach, {x, L::kLaneTop, L::kFoulLineZ - 2});
    auto metal = Lit("", 0.8f, 0.75f, 0.6f);
    metal->color = {0.2f, 0.21f, 0.24f, 1};
    auto gutter = std::make_shared<Mesh>(MeshBuilder::Box({L::kGutterWidth, 0.02f, length}));
    Put("GutterLeft", gutter, metal, {x - L::kGutterX, L::kLaneTop - 0.09f, midZ});
    Put("GutterRight", gutter, metal, {x + L::kGutterX, L::kLaneTop - 0.09f, midZ});
    auto cap = Lit("", 0.5f, 0.75f, 0.3f);
    cap->color = {0.12f, 0.1f, 0.16f, 1};
    auto divider = std::make_shared<Mesh>(MeshBuilder::Box({0.22f, 0.12f, length + 4}));
    Put("Divider", divider, cap, {x + 0.85f, L::kLaneTop + 0.02f, midZ - 2});
    auto mask = Lit("", 0.2f, 0.4f, 0.1f);
    mask->color = {0.25f, 0.1f, 0.45f, 1};
    mask->emission = {0.18f, 0.08f, 0.35f, 1};
    Put("Masking", std::make_shared<Mesh>(MeshBuilder::Box({1.7f, 0.7f, 0.1f})), mask, {x, 1.05f, L::kBackWallZ - 0.3f});
    auto pit = Lit("", 0.1f, 0.2f, 0.0f);
    pit->color = {0.05f, 0.05f, 0.06f, 1};
    Put("Pit", std::make_shared<Mesh>(MeshBuilder::Box({1.7f, 0.7f, 0.1f})), pit, {x, 0.35f, L::kBackWallZ});
    // Lamps over the lane: out of the throwing view, but the lacquer shows them.
    auto lamp = std::make_shared<Material>(ShaderKind::Unlit);
    lamp->color = {1.0f, 0.93f, 0.8f, 1};
    auto panel = std::make_shared<Mesh>(MeshBuilder::Box({0.9f, 0.02f, 0.35f}));
    for (float z = -7; z < 9; z += 3.2f) Put("Lamp", panel, lamp, {x, 2.5f, z});
    GameObject* rack = GameObject::Create("Rack");
    rack->transform()->localPosition = {x + L::kRackPosition.x, L::kRackPosition.y, L::kRackPosition.z};
    for (int i = 0; i < 10; ++i) {
        Put("Pin" + std::to_string(i), pin, pinMat, L::PinRestPosition(i), rack->transform());
    }
}

struct Showcase {
    Camera* camera = nullptr;
    GameObject* ball = nullptr;
    GameObject* shadow = nullptr;
    int overlay = 0;
    FrameLoop loop;

    Showcase() {
        Runtime::Reset();
        ArtLibrary::Register();
        BallEffects::Register();
        Screen::SetSize(kWidth, kHeight);
        RenderSettings& env = RenderSettings::current();
        env.ambientSky = {0.36f, 0.36f, 0.44f, 1};
        env.ambientGround = {0.16f, 0.13f, 0.11f, 1};
        env.reflectionSky = {1.0f, 0.96f, 0.88f, 1};
        env.reflectionGround = {0.05f, 0.04f, 0.05f, 1};
        env.fog = true;
        env.fogColor = {0.04f, 0.035f, 0.07f, 1};
        env.fogStartDistance = 10;
        env.fogEndDistance = 40;

        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = {0.04f, 0.035f, 0.07f, 1};
        camera->nearClipPlane = 0.05f;
        camera->farClipPlane = 60;
        GameObject* sun = GameObject::Create("Directional Light");
        sun->transform()->SetRotation(Quaternion::LookRotation({0.25f, -0.85f, 0.45f}));
        sun->AddComponent<Light>()->intensity = 0.75f;
        auto ceiling = Lit("", 0.0f, 0.2f, 0.0f);
        ceiling->color = {0.09f, 0.08f, 0.12f, 1};
        GameObject* roof = Put("Ceiling", std::make_shared<Mesh>(MeshBuilder::Plane(8, 30)), ceiling, {0, 2.55f, 0});
        roof->transform()->localRotation = Quaternion::Euler(180, 0, 0);

        auto pin = std::make_shared<Mesh>(PinMesh(32));
        auto pinMat = Lit("Textures/PinTexture/ping1", 0.6f, 0.8f, 0.35f, "_node_9046");
        for (int lane = -1; lane <= 1; ++lane) BuildLane(lane * 1.7f, lane == 0 ? 1 : 5 + lane, pin, pinMat);

        ball = Put("Bowl", std::make_shared<Mesh>(MeshBuilder::Sphere(L::kBallRadius, 48, 24)),
                   Lit("Textures/BallTexture/ball16", 1.0f, 0.9f, 0.55f, "_node_9046"), {});
        Resources::Load<ParticleEffect>("Ball3DEffect/Fire")->Instantiate(ball->transform());
        auto shadowMat = std::make_shared<Material>(ShaderKind::BlobShadow);
        shadowMat->color = {0, 0, 0, 0.65f};
        shadow = Put("BallShadow", std::make_shared<Mesh>(MeshBuilder::Plane(0.26f, 0.26f)), shadowMat, {});
        overlay = Overlay2D::Add(ScoreCard);
    }
    ~Showcase() {
        Overlay2D::Remove(overlay);
        Runtime::Reset();
        RenderSettings::Reset();
    }

    // A score card like the game's: a dark strip of frames with their throws and totals.
    static void ScoreCard(DrawList2D& list) {
        const float top = kHeight - 60.0f, cellW = 190, cellH = 150;
        list.AddQuad(nullptr, {20, top - cellH - 20, kWidth - 40.0f, cellH + 40}, {0.05f, 0.06f, 0.12f, 0.75f});
        const char* throws[5] = {"X", "7 /", "9 -", "X", "8 1"};
        const char* totals[5] = {"27", "46", "55", "74", "83"};
        for (int i = 0; i < 5; ++i) {
            Rect cell{45.0f + i * (cellW + 10), top - cellH - 5, cellW, cellH};
            list.AddQuad(nullptr, cell, {1, 1, 1, 0.12f});
            TextRun t;
            t.text = std::string("<color=#FFD54A>") + throws[i] + "</color>";
            t.fontSize = 44;
            t.bold = true;
            t.box = {cell.x, cell.y + cellH * 0.5f, cell.w, cellH * 0.5f};
            list.AddText(t);
            t.text = totals[i];
            t.fontSize = 52;
            t.box = {cell.x, cell.y, cell.w, cellH * 0.55f};
            list.AddText(t);
        }
        TextRun name;
        name.text = "<b>Player</b>  <size=34><color=#9FD3FFFF>Total 83</color></size>";
        name.fontSize = 40;
        name.alignment = TextAnchor::MiddleLeft;
        name.box = {40, top - cellH - 120, 1000, 80};
        list.AddText(name);
    }

    // Rolls the ball to z and lets the trail build up behind it.
    void RollTo(float z) {
        for (float at = -9.0f; at <= z; at += 0.12f) {
            ball->transform()->SetPosition({0.05f, L::kLaneTop + L::kBallRadius, at});
            shadow->transform()->SetPosition({0.05f, 0.0302f, at + 0.12f});
            loop.RunFrame(1.0f / 60.0f);
        }
    }
    void AimView() {
        camera->transform->SetPosition({0, 0.9f, -10.5f});
        camera->transform->SetEulerAngles({15, 0, 0});
        RollTo(-6.5f);
    }
    void PinView() {
        camera->transform->SetPosition({-1.14f, 0.9f, 6.38f});
        camera->transform->SetEulerAngles({25, 27.5f, 0});
        RollTo(6.9f);
    }
};

void Shoot(const char* file) {
    const char* dir = std::getenv("PINFALL_BENCH_SHOTS");
    if (!dir) return;
    if (auto shot = Window()->renderer()->Capture(kWidth, kHeight)) Png::Save(std::string(dir) + "/" + file, *shot);
}

void BM_ClearAndSwap(benchmark::State& state) {
    SdlPlatform* w = Window();
    if (!w) return state.SkipWithError("no OpenGL ES 3.0 window (is DISPLAY set?)");
    for (auto _ : state) {
        glClearColor(0.04f, 0.035f, 0.07f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        SDL_GL_SwapWindow(w->window());
    }
}

void BM_LaneScene(benchmark::State& state, bool pinView) {
    SdlPlatform* w = Window();
    if (!w) return state.SkipWithError("no OpenGL ES 3.0 window (is DISPLAY set?)");
    Showcase scene;
    if (pinView) scene.PinView();
    else scene.AimView();
    Shoot(pinView ? "pins.png" : "aim.png");
    // Uploads and glyphs happen in the first frames; time the steady state.
    for (int i = 0; i < 5; ++i) w->renderer()->Render(kWidth, kHeight);
    glFinish();
    for (auto _ : state) {
        w->renderer()->Render(kWidth, kHeight);
        SDL_GL_SwapWindow(w->window());
    }
    state.counters["draws"] = w->renderer()->lastFrameStats().drawCalls;
}

BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LaneScene, AimView, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LaneScene, PinView, true)->Unit(benchmark::kMillisecond);
}  // namespace
