/*
 * Turns the name of a ball's effect into layers of particles. LookFor picks a look from words
 * inside the name, Layers supplies the settings in world units, and Make converts them through
 * OnScreen when the effect surrounds a picture in the UI. Register connects this to Resources
 * under one folder for the lane and one for screens, then adds a prefab per known name and folder.
 * Those prefabs load their effect only when they are built.
 */
#include "content/effects/BallEffects.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/runtime/Prefabs.h"
#include "save/ProductConfig.h"

namespace {
// Serves both as the loader's prefix and as the start of each prefab path. Names are appended
// directly, so the closing slash is needed.
constexpr const char* k3D = "Ball3DEffect/";
constexpr const char* k2D = "Ball2DEffect/";
// Screens draw the ball's picture about this many UI units across per world unit of ball.
constexpr float kScreenScale = 1200.0f;
// On a screen the picture stands still: a trail's emission along its path plays as if it rolled
// this fast, thinned, as a halo round the picture is smaller than a trail down the lane.
constexpr float kScreenRollSpeed = 3.0f;
constexpr float kScreenDensity = 0.35f;

using Layer = ParticleEffect::Layer;
using Look = BallEffects::Look;

// Common base for the layers: `rate` emits by time and `perDistance` by how far the ball moves, so
// a trail thickens with speed instead of tearing into gaps. Callers then change single fields,
// including the radius and the particle cap set here.
ParticleSettings Trail(ParticleShape shape, ParticleBlend blend, float rate, float perDistance, MinMax life,
                       MinMax speed, MinMax size) {
    ParticleSettings s;
    s.shape = shape;
    s.blend = blend;
    s.emissionRate = rate;
    s.emissionPerDistance = perDistance;
    s.startLifetime = life;
    s.startSpeed = speed;
    s.startSize = size;
    s.shapeRadius = 0.07f;
    s.maxParticles = 300;
    return s;
}

std::vector<Layer> Layers(Look look) {
    using PS = ParticleShape;
    using PB = ParticleBlend;
    // In the curves below the first number of a key is the share of life passed, 0 to 1. Each
    // layer ends with its alpha or its size at 0, so particles fade out instead of popping. A look
    // without a case returns no layers.
    std::vector<Layer> out;
    switch (look) {
        case Look::Fire: {
            auto core = Trail(PS::Dot, PB::Additive, 60, 30, {0.25f, 0.45f}, {0.05f, 0.2f}, {0.1f, 0.16f});
            core.gravity = {0, 1.2f, 0};
            core.sizeOverLife.keys = {{0, 1}, {1, 0.2f}};
            core.colorOverLife.keys = {{0, {1, 0.95f, 0.6f, 0.9f}},
                                       {0.3f, {1, 0.55f, 0.1f, 0.8f}},
                                       {0.7f, {0.8f, 0.15f, 0.02f, 0.4f}},
                                       {1, {0.3f, 0.05f, 0, 0}}};
            auto sparks = Trail(PS::Spark, PB::Additive, 20, 6, {0.3f, 0.6f}, {0.3f, 0.9f}, {0.02f, 0.035f});
            sparks.stretch = 0.04f;
            sparks.gravity = {0, 0.5f, 0};
            sparks.colorOverLife.keys = {{0, {1, 0.85f, 0.4f, 1}}, {1, {1, 0.3f, 0, 0}}};
            // Alpha blending is needed here because additive blending can only brighten what lies
            // behind, and this dark smoke would barely show.
            auto smoke = Trail(PS::Smoke, PB::Alpha, 10, 6, {0.6f, 1.0f}, {0.05f, 0.15f}, {0.12f, 0.2f});
            smoke.gravity = {0, 0.6f, 0};
            smoke.rotationSpeed = {-60, 60};
            // The factors multiply the start size, so a 0.2 puff grows from 0.12 to 0.32 while it
            // thins out.
            smoke.sizeOverLife.keys = {{0, 0.6f}, {1, 1.6f}};
            smoke.colorOverLife.keys = {{0, {0.15f, 0.12f, 0.1f, 0}},
                                        {0.2f, {0.2f, 0.18f, 0.16f, 0.35f}},
                                        {1, {0.2f, 0.2f, 0.2f, 0}}};
            out = {{"Smoke", smoke, {}}, {"Flame", core, {}}, {"Sparks", sparks, {}}};
            break;
        }
        case Look::Ice: {
            auto flakes =
                Trail(PS::Flake, PB::Additive, 25, 12, {0.6f, 1.0f}, {0.05f, 0.25f}, {0.05f, 0.09f});
            flakes.startRotation = {0, 360};
            flakes.rotationSpeed = {-90, 90};
            flakes.gravity = {0, -0.3f, 0};
            flakes.colorOverLife.keys = {{0, {0.85f, 0.97f, 1, 1}}, {1, {0.5f, 0.8f, 1, 0}}};
            auto mist = Trail(PS::Dot, PB::Additive, 40, 20, {0.3f, 0.5f}, {0.02f, 0.08f}, {0.14f, 0.2f});
            mist.sizeOverLife.keys = {{0, 0.7f}, {1, 1.3f}};
            mist.colorOverLife.keys = {{0, {0.4f, 0.7f, 1, 0.5f}}, {1, {0.2f, 0.4f, 1, 0}}};
            auto glints = Trail(PS::Star, PB::Additive, 10, 4, {0.2f, 0.4f}, {0, 0.05f}, {0.04f, 0.07f});
            glints.sizeOverLife.keys = {{0, 0}, {0.3f, 1}, {1, 0}};
            out = {{"Mist", mist, {}}, {"Flakes", flakes, {}}, {"Glints", glints, {}}};
            break;
        }
        case Look::Stars: {
            auto stars = Trail(PS::Star, PB::Additive, 30, 15, {0.5f, 1.0f}, {0.05f, 0.3f}, {0.05f, 0.1f});
            stars.startColor = {1, 0.85f, 0.4f, 1};
            stars.startColorAlt = {0.7f, 0.5f, 1, 1};
            stars.rotationSpeed = {-120, 120};
            stars.sizeOverLife.keys = {{0, 0}, {0.2f, 1}, {1, 0}};
            auto dust = Trail(PS::Dot, PB::Additive, 60, 30, {0.4f, 0.8f}, {0.02f, 0.1f}, {0.015f, 0.03f});
            dust.colorOverLife.keys = {{0, {1, 0.9f, 0.7f, 1}}, {1, {0.6f, 0.4f, 1, 0}}};
            out = {{"Dust", dust, {}}, {"Stars", stars, {}}};
            break;
        }
        case Look::Toxic: {
            auto fumes = Trail(PS::Smoke, PB::Alpha, 25, 10, {0.5f, 0.9f}, {0.05f, 0.15f}, {0.12f, 0.2f});
            fumes.gravity = {0, 0.3f, 0};
            fumes.rotationSpeed = {-45, 45};
            fumes.sizeOverLife.keys = {{0, 0.6f}, {1, 1.5f}};
            fumes.colorOverLife.keys = {
                {0, {0.3f, 0.85f, 0.2f, 0}}, {0.2f, {0.3f, 0.8f, 0.2f, 0.5f}}, {1, {0.1f, 0.4f, 0.1f, 0}}};
            auto bubbles = Trail(PS::Ring, PB::Additive, 20, 8, {0.5f, 0.9f}, {0.05f, 0.2f}, {0.04f, 0.08f});
            bubbles.gravity = {0, 0.4f, 0};
            // The last 15% of life acts as the burst: the bubble widens from 1 to 1.3 while its
            // alpha drops from 0.9 to 0. For a life of 0.9 s that takes 0.135 s.
            bubbles.sizeOverLife.keys = {{0, 0.3f}, {0.85f, 1}, {1, 1.3f}};
            bubbles.colorOverLife.keys = {
                {0, {0.6f, 1, 0.3f, 1}}, {0.85f, {0.5f, 1, 0.3f, 0.9f}}, {1, {0.5f, 1, 0.3f, 0}}};
            auto glow = Trail(PS::Dot, PB::Additive, 40, 20, {0.2f, 0.35f}, {0, 0.05f}, {0.12f, 0.16f});
            glow.colorOverLife.keys = {{0, {0.4f, 1, 0.2f, 0.6f}}, {1, {0.2f, 0.6f, 0.1f, 0}}};
            out = {{"Fumes", fumes, {}}, {"Glow", glow, {}}, {"Bubbles", bubbles, {}}};
            break;
        }
        case Look::Lightning: {
            // High speed with a very short life keeps the bolts near the ball: 2.5 units a second
            // for 0.2 s is at most half a unit.
            auto bolts = Trail(PS::Spark, PB::Additive, 80, 20, {0.08f, 0.2f}, {1.0f, 2.5f}, {0.02f, 0.04f});
            bolts.stretch = 0.05f;
            bolts.colorOverLife.keys = {{0, {0.85f, 0.95f, 1, 1}}, {1, {0.3f, 0.5f, 1, 0}}};
            auto flash = Trail(PS::Dot, PB::Additive, 20, 8, {0.1f, 0.15f}, {0, 0.02f}, {0.18f, 0.3f});
            flash.colorOverLife.keys = {{0, {0.5f, 0.7f, 1, 0.7f}}, {1, {0.3f, 0.4f, 1, 0}}};
            out = {{"Flash", flash, {}}, {"Bolts", bolts, {}}};
            break;
        }
        case Look::Smoke: {
            auto smoke = Trail(PS::Smoke, PB::Alpha, 25, 12, {0.7f, 1.2f}, {0.05f, 0.15f}, {0.12f, 0.22f});
            smoke.gravity = {0, 0.4f, 0};
            smoke.rotationSpeed = {-40, 40};
            smoke.sizeOverLife.keys = {{0, 0.5f}, {1, 1.8f}};
            smoke.colorOverLife.keys = {{0, {0.5f, 0.5f, 0.52f, 0}},
                                        {0.15f, {0.55f, 0.55f, 0.58f, 0.5f}},
                                        {1, {0.35f, 0.35f, 0.38f, 0}}};
            out = {{"Smoke", smoke, {}}};
            break;
        }
        case Look::Sparkle: {
            auto sparkle = Trail(PS::Star, PB::Additive, 25, 10, {0.3f, 0.6f}, {0.05f, 0.2f}, {0.04f, 0.08f});
            sparkle.startColor = {1, 1, 1, 1};
            sparkle.startColorAlt = {1, 0.85f, 0.45f, 1};
            sparkle.rotationSpeed = {-180, 180};
            sparkle.sizeOverLife.keys = {{0, 0}, {0.25f, 1}, {1, 0}};
            out = {{"Sparkle", sparkle, {}}};
            break;
        }
        case Look::Rainbow: {
            // The dots hardly move after birth, so as the ball rolls on, a dot's age matches its
            // distance behind the ball. The colour curve over life therefore reads as bands along
            // the trail, red at the ball and violet at the far end.
            auto band = Trail(PS::Dot, PB::Additive, 40, 60, {0.5f, 0.7f}, {0, 0.02f}, {0.07f, 0.1f});
            band.shapeRadius = 0.03f;
            // Dense emission needs more room than the shared 300: at 8 units a second it is 40 +
            // 60 * 8 = 520 particles a second, about 312 alive with a mean life of 0.6 s.
            band.maxParticles = 400;
            band.colorOverLife.keys = {{0, {1, 0.15f, 0.15f, 0.9f}},   {0.2f, {1, 0.55f, 0.1f, 0.9f}},
                                       {0.4f, {1, 0.95f, 0.2f, 0.8f}}, {0.6f, {0.2f, 1, 0.3f, 0.7f}},
                                       {0.8f, {0.2f, 0.5f, 1, 0.5f}},  {1, {0.6f, 0.2f, 1, 0}}};
            auto glints = Trail(PS::Star, PB::Additive, 12, 5, {0.3f, 0.5f}, {0.05f, 0.15f}, {0.04f, 0.07f});
            glints.sizeOverLife.keys = {{0, 0}, {0.3f, 1}, {1, 0}};
            out = {{"Band", band, {}}, {"Glints", glints, {}}};
            break;
        }
    }
    return out;
}

// The same look around a still picture on a screen, in UI units.
ParticleSettings OnScreen(ParticleSettings s) {
    auto scale = [](MinMax m) { return MinMax{m.min * kScreenScale, m.max * kScreenScale}; };
    s.screenSpace = true;
    s.space = ParticleSpace::Local;
    // Must run before the next line clears the distance rate it reads. For the flame layer, (60 +
    // 30 * 3) * 0.35 gives 52.5 particles a second, however the picture moves.
    s.emissionRate = (s.emissionRate + s.emissionPerDistance * kScreenRollSpeed) * kScreenDensity;
    s.emissionPerDistance = 0;
    // Slower than down the lane, so the halo keeps near the picture.
    s.startSpeed = scale({s.startSpeed.min * 0.5f, s.startSpeed.max * 0.5f});
    s.startSize = scale(s.startSize);
    s.gravity = s.gravity * kScreenScale;
    // Born round the rim of the ball's picture.
    s.shapeRadius = 0.1f * kScreenScale;
    s.shapeShell = true;
    return s;
}

// Matches anywhere in the text, even inside a longer word, and expects `lower` to be in lower case
// already.
bool Has(const std::string& lower, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return lower.find(w) != std::string::npos; });
}

std::string After(const std::string& path, const char* prefix) {
    return path.substr(std::string(prefix).size());
}
}  // namespace

BallEffects::Look BallEffects::LookFor(const std::string& name) {
    std::string n = name;
    // Going through unsigned char matters because std::tolower is undefined for negative values,
    // which a plain char can hold in names outside ASCII.
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The first matching list wins, so the order of these tests is part of the result: "Frostfire"
    // contains words from two lists and becomes Fire.
    if (Has(n, {"fire", "flame", "ember", "magma", "lava", "phoenix", "burn", "sun"})) return Look::Fire;
    if (Has(n, {"frost", "ice", "glacier", "snow", "frozen", "cold"})) return Look::Ice;
    if (Has(n, {"star", "galaxy", "nebula", "cosmic", "space"})) return Look::Stars;
    if (Has(n, {"toxic", "venom", "poison", "acid", "slime"})) return Look::Toxic;
    // Has to stay ahead of the Lightning test, whose "spark" is also found inside "sparkle".
    if (Has(n, {"sparkle", "glitter", "twinkle", "shine"})) return Look::Sparkle;
    if (Has(n, {"lightning", "thunder", "electric", "bolt", "storm", "spark"})) return Look::Lightning;
    if (Has(n, {"smoke", "ash", "mist", "ghost"})) return Look::Smoke;
    if (Has(n, {"rainbow", "aurora", "prism", "colour", "color"})) return Look::Rainbow;
    // An unmatched or empty name still gets a look, so Make returns an effect with layers for any
    // name.
    return Look::Sparkle;
}

std::shared_ptr<ParticleEffect> BallEffects::Make(const std::string& name, bool onScreen) {
    auto effect = std::make_shared<ParticleEffect>();
    effect->name = name;
    effect->layers = Layers(LookFor(name));
    if (onScreen)
        for (Layer& l : effect->layers) l.settings = OnScreen(l.settings);
    return effect;
}

void BallEffects::Register() {
    Resources::RegisterLoader<ParticleEffect>(
        k3D, [](const std::string& p) { return Make(After(p, k3D), false); });
    Resources::RegisterLoader<ParticleEffect>(k2D,
                                              [](const std::string& p) { return Make(After(p, k2D), true); });
    // A set, so a catalogue name that repeats a built-in one or is shared by several balls is
    // registered once. It compares case, although LookFor ignores it.
    std::set<std::string> names = {"Fire",  "Frost",     "Ice",   "Stardust", "Stars",
                                   "Toxic", "Lightning", "Smoke", "Sparkle",  "Rainbow"};
    ProductConfig::LoadCatalogue();
    // The catalogue has to be loaded by now. Balls without an effect are skipped, as an empty name
    // would register the bare folder.
    for (const auto& ball : ProductConfig::balls)
        if (!ball.effectName.empty()) names.insert(ball.effectName);
    for (const std::string& n : names) {
        for (const char* folder : {k3D, k2D}) {
            std::string path = std::string(folder) + n;
            // `path` is captured by value because the function outlives this loop turn. "Fire"
            // gives "Ball3DEffect/Fire" and "Ball2DEffect/Fire", and a load that fails makes the
            // prefab return null.
            Prefabs::Register(path, [path](Transform* parent) {
                auto effect = Resources::Load<ParticleEffect>(path);
                return effect ? effect->Instantiate(parent) : nullptr;
            });
        }
    }
}
