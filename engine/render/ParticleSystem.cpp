/*
 * Emits, moves and ages particles on the CPU and turns them into draw data. Update passes the
 * frame time to Simulate, which moves and culls the live particles first, then advances the
 * emission cycle and adds new ones through Emit and Spawn. Play and Stop only switch emission, so
 * particles already born keep moving until their lifetime ends or they are cleared. The Draw
 * functions apply the transform and the life curves when asked, leaving the stored particles
 * unchanged. Enabled systems register in one shared list, from which enabledSystems hands them
 * out.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/BuiltinTextures.h"
#include "engine/render/EnabledList.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace {
EnabledList<ParticleSystem>& Systems() {
    static EnabledList<ParticleSystem> list;
    return list;
}
// Effects are decoration: they draw from their own generators, seeded in creation order, so a
// game replays the same whether or not its effects run.
uint32_t nextSeed = 1;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Color Lerp(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, t);
}
Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Any unit vector perpendicular to v.
Vector3 Perpendicular(const Vector3& v) {
    Vector3 axis = std::fabs(v.y) < 0.9f ? Vector3::up() : Vector3::right();
    return Vector3::Cross(v, axis).normalized();
}
}  // namespace

template <class T>
T LifeCurve<T>::Evaluate(float t, T fallback) const {
    // Keys must be in ascending order of time, and t outside them takes the nearest end value.
    // With keys (0, 1), (0.5, 2) and (1, 0), t = 0.75 falls in the last segment: f = 0.25 / 0.5 =
    // 0.5, giving 1.
    if (keys.empty()) return fallback;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            // Avoids dividing by a near-zero span when two keys share a time. Such a pair makes a
            // step, and t exactly on it takes the earlier key's value.
            float f = span > 1e-6f ? (t - keys[i - 1].first) / span : 1.0f;
            return Lerp(keys[i - 1].second, keys[i].second, f);
        }
    }
    return keys.back().second;
}
// Evaluate's body is visible only here, so a curve of another type needs its own instantiation
// line to link.
template struct LifeCurve<float>;
template struct LifeCurve<Color>;

ParticleSystem::~ParticleSystem() {
    Systems().Remove(this);
}

void ParticleSystem::Awake() {
    // The seed depends only on how many systems awoke earlier. Seeding must precede Play, whose
    // time-zero bursts draw random numbers at once.
    rng_.seed(0x9E3779B9u ^ (nextSeed++ * 2654435761u));
    if (settings.playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    Systems().Add(this);
}
void ParticleSystem::OnDisable() {
    Systems().Remove(this);
}
void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    // Forgets the old position, so distance covered while stopped emits nothing.
    haveLastPosition_ = false;
    // Simulate fires bursts strictly after the start of its time window, so those at time zero
    // have to be fired here.
    for (const ParticleBurst& b : settings.bursts)
        if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

float ParticleSystem::Draw(MinMax m) {
    // Equal or reversed bounds give min without advancing the generator; the distribution requires
    // ordered bounds.
    if (m.max <= m.min) return m.min;
    std::uniform_real_distribution<float> d(m.min, m.max);
    return d(rng_);
}

void ParticleSystem::Emit(int count) {
    Vector3 at =
        settings.space == ParticleSpace::World && !settings.screenSpace ? transform->position() : Vector3{};
    for (int i = 0; i < count && particleCount() < settings.maxParticles; ++i) Spawn(at);
}

void ParticleSystem::Spawn(const Vector3& emitter) {
    bool world = settings.space == ParticleSpace::World && !settings.screenSpace;
    // Direction: uniform over the cone's cap around `direction`.
    Vector3 axis = settings.direction.normalized();
    // A unit vector has squared length 1, so a value below a half means the direction had no
    // usable length.
    if (axis.sqrMagnitude() < 0.5f) axis = Vector3::up();
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the sphere's area.
    // An angle of 180 gives cosMax = -1, the full sphere; 90 gives 0, a half sphere.
    float cosMax = std::cos(std::clamp(settings.coneAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    float cosT = Draw({cosMax, 1.0f});
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = Draw({0.0f, 2.0f * Mathf::PI});
    Vector3 u = Perpendicular(axis), v = Vector3::Cross(axis, u);
    Vector3 dir = axis * cosT + u * (sinT * std::cos(phi)) + v * (sinT * std::sin(phi));
    // Place: uniform in the ball of shapeRadius, or on its surface.
    Vector3 offset;
    if (settings.shapeRadius > 0) {
        Vector3 r;
        // Draws points in the enclosing cube, or square on screens, until one falls inside the
        // ball. Shell mode also rejects points near the centre, whose direction would be poorly
        // defined when normalized.
        do {
            r = {Draw({-1, 1}), Draw({-1, 1}), settings.screenSpace ? 0.0f : Draw({-1, 1})};
        } while (r.sqrMagnitude() > 1.0f || (settings.shapeShell && r.sqrMagnitude() < 1e-4f));
        offset = (settings.shapeShell ? r.normalized() : r) * settings.shapeRadius;
    }
    if (settings.screenSpace) {
        // Flattening shortens the direction, so it is normalized again to keep the full start
        // speed. A direction almost straight along z falls back to the flattened axis.
        dir.z = 0;
        dir = dir.sqrMagnitude() > 1e-6f ? dir.normalized() : Vector3{axis.x, axis.y, 0}.normalized();
    }
    Particle p;
    // The floor keeps the age / lifetime divisions in DrawSize and DrawColor away from zero.
    p.lifetime = std::max(0.01f, Draw(settings.startLifetime));
    p.size = Draw(settings.startSize);
    p.rotation = Draw(settings.startRotation);
    p.rotationSpeed = Draw(settings.rotationSpeed);
    p.color = Color::Lerp(settings.startColor, settings.startColorAlt, Draw({0, 1}));
    float speed = Draw(settings.startSpeed);
    if (world) {
        // Rotation and scale are fixed into a world particle at birth, so turning the emitter
        // later does not affect it. Scale changes the birth place but not the speed.
        Quaternion rot = transform->rotation();
        p.position = emitter + rot * Vector3::Scale(offset, transform->localScale());
        p.velocity = rot * dir * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Gravity is given in world space; local and screen systems feel it in their own frame.
    Vector3 gravity = settings.gravity;
    if (settings.space == ParticleSpace::Local || settings.screenSpace)
        gravity = transform->rotation().Inverse() * gravity;
    // With drag 2 and dt 0.1 a particle keeps 0.8 of its velocity. The clamp makes a large drag or
    // a long step stop it instead of reversing it.
    float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
    // Culling before emission frees room under maxParticles for this step's births.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    float from = cycleTime_;
    cycleTime_ += dt;
    float duration = std::max(0.01f, settings.duration);
    // The window excludes its start and includes its end, so a burst on the boundary between two
    // steps fires once.
    auto fireBursts = [&](float a, float b) {
        for (const ParticleBurst& burst : settings.bursts)
            if (burst.time > a && burst.time <= b) Emit(burst.count);
    };
    fireBursts(from, std::min(cycleTime_, duration));
    // With duration 1, a step from 0.9 to 1.2 fires bursts up to 1.0, wraps to 0.2, fires the
    // time-zero bursts, then those up to 0.2.
    if (cycleTime_ >= duration) {
        if (settings.looping) {
            cycleTime_ = std::fmod(cycleTime_, duration);
            for (const ParticleBurst& burst : settings.bursts)
                if (burst.time <= 0) Emit(burst.count);
            fireBursts(0, cycleTime_);
        } else {
            playing_ = false;
        }
    }

    float count = settings.emissionRate * dt;
    Vector3 here = transform->position();
    Vector3 before = haveLastPosition_ ? lastPosition_ : here;
    if (settings.emissionPerDistance > 0)
        count += Vector3::Distance(here, before) * settings.emissionPerDistance;
    lastPosition_ = here;
    haveLastPosition_ = true;
    // The fraction carries over between steps. At 10 per second and dt 0.016 each step adds 0.16,
    // so the seventh reaches 1.12, emits one particle and keeps 0.12.
    emitCarry_ += count;
    int whole = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(whole);
    if (settings.space != ParticleSpace::World || settings.screenSpace) {
        Emit(whole);
        return;
    }
    // Births spread along the path travelled this frame, so a fast trail stays unbroken.
    for (int i = 0; i < whole && particleCount() < settings.maxParticles; ++i)
        Spawn(Vector3::Lerp(before, here, static_cast<float>(i + 1) / static_cast<float>(whole)));
}

Vector3 ParticleSystem::DrawPosition(const Particle& p) const {
    if (settings.space == ParticleSpace::World && !settings.screenSpace) return p.position;
    return transform->TransformPoint(p.position);
}

float ParticleSystem::DrawSize(const Particle& p) const {
    float t = p.age / p.lifetime;
    float s = p.size * settings.sizeOverLife.Evaluate(t, 1.0f);
    // The absolute value keeps the size positive under a mirrored scale.
    Vector3 scale = settings.screenSpace ? transform->lossyScale() : transform->localScale();
    return s * std::fabs(scale.x);
}

Color ParticleSystem::DrawColor(const Particle& p) const {
    float t = p.age / p.lifetime;
    return Multiply(p.color, settings.colorOverLife.Evaluate(t, Color::white()));
}

void ParticleSystem::AppendTo(DrawList2D& list) const {
    if (particles_.empty()) return;
    std::vector<Vertex2D> v;
    std::vector<uint32_t> idx;
    v.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        Vector3 c = DrawPosition(p);
        float half = DrawSize(p) * 0.5f;
        Color col = DrawColor(p);
        float a = p.rotation * Mathf::Deg2Rad;
        // ax and ay are the quad's rotated half-axes, ay being ax turned by 90 degrees. Unrotated
        // with half = 8 they are (8, 0) and (0, 8).
        Vector2 ax{std::cos(a) * half, std::sin(a) * half};
        Vector2 ay{-ax.y, ax.x};
        Vector2 center{c.x, c.y};
        uint32_t base = static_cast<uint32_t>(v.size());
        v.push_back({center - ax - ay, {0, 1}, col});
        v.push_back({center + ax - ay, {1, 1}, col});
        v.push_back({center + ax + ay, {1, 0}, col});
        v.push_back({center - ax + ay, {0, 0}, col});
        // Two triangles share the diagonal from corner 0 to corner 2; base shifts the indices past
        // the earlier quads.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + i);
    }
    list.AddTriangles(BuiltinTextures::Particle(settings.shape), v, idx);
}

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() {
    return Systems().items();
}
