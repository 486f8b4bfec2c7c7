#pragma once
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/DrawList2D.h"
#include "engine/runtime/Component.h"

// A value drawn evenly between two bounds for each new particle.
struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally as a plain number
    MinMax(float lo, float hi) : min(lo), max(hi) {}
};

// A piecewise linear curve over a particle's life (t from 0 at birth to 1 at death).
template <class T>
struct LifeCurve {
    std::vector<std::pair<float, T>> keys;
    T Evaluate(float t, T fallback) const;
};
using SizeOverLife = LifeCurve<float>;
using ColorOverLife = LifeCurve<Color>;

enum class ParticleBlend { Additive, Alpha };
// The built-in sprite each particle is drawn with.
enum class ParticleShape { Dot, Star, Spark, Smoke, Flake, Ring };
// World: particles stay where they were born when the emitter moves (a trail). Local: they move
// with the emitter.
enum class ParticleSpace { World, Local };

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

struct ParticleSettings {
    float duration = 1.0f;  // length of one cycle
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 200;

    float emissionRate = 10.0f;        // particles per second
    float emissionPerDistance = 0.0f;  // extra particles per unit the emitter moves
    std::vector<ParticleBurst> bursts;

    MinMax startLifetime{1.0f};
    MinMax startSpeed{1.0f};
    MinMax startSize{0.1f};
    MinMax startRotation{0.0f};  // degrees
    MinMax rotationSpeed{0.0f};  // degrees per second
    Color startColor = Color::white();
    Color startColorAlt = Color::white();  // each particle takes a random mix of the two

    // Birth place and direction: within `shapeRadius` of the emitter, heading into a cone of
    // `coneAngle` degrees around `direction` (180 for every direction), in the emitter's space.
    float shapeRadius = 0.0f;
    bool shapeShell = false;  // born on the sphere's surface (a ring on screens) rather than inside
    float coneAngle = 180.0f;
    Vector3 direction{0, 1, 0};

    Vector3 gravity;    // units per second squared, in world space
    float drag = 0.0f;  // fraction of speed lost per second
    SizeOverLife sizeOverLife;
    ColorOverLife colorOverLife;  // multiplies the start colour

    ParticleBlend blend = ParticleBlend::Additive;
    ParticleShape shape = ParticleShape::Dot;
    float stretch = 0.0f;  // streaks: extra length along the motion, in seconds of travel
    ParticleSpace space = ParticleSpace::World;
    // Drawn over the UI: positions are in the object's UI space (screen pixels through its
    // transform), sizes in UI units, and births and motion keep to the screen's plane.
    bool screenSpace = false;
};

struct Particle {
    Vector3 position;  // world, local or UI space as the settings say
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    float rotation = 0;
    float rotationSpeed = 0;
    Color color;
};

// A small particle emitter: continuous emission, bursts, per-distance emission for trails, and
// size and colour over each particle's life. Simulates in Update on scaled time; the renderer
// draws 3D systems as camera-facing sprites and screen-space ones over the UI.
class ParticleSystem : public Component {
public:
    ParticleSettings settings;

    explicit ParticleSystem(ParticleSettings s = {}) : settings(std::move(s)) {}
    ~ParticleSystem() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Where a particle is in the world (or on the screen for screen-space systems) and how big it is drawn.
    Vector3 DrawPosition(const Particle& p) const;
    float DrawSize(const Particle& p) const;
    Color DrawColor(const Particle& p) const;

    // Appends the particles of a screen-space system as textured quads (the renderer draws them
    // over the UI with the system's blend; a UI list may take them to draw in its own order).
    void AppendTo(DrawList2D& list) const;

    static const std::vector<ParticleSystem*>& enabledSystems();

private:
    void Spawn(const Vector3& emitterWorld);
    float Draw(MinMax m);

    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    bool haveLastPosition_ = false;
    Vector3 lastPosition_;
};
