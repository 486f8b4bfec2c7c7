#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeStore.h"
#include "engine/runtime/GameObject.h"

namespace {
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

btVector3 SafeScale(const Vector3& s) {
    auto axis = [](float v) { return std::isfinite(v) ? std::max(std::fabs(v), 1e-4f) : 1.0f; };
    return {axis(s.x), axis(s.y), axis(s.z)};
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

// A body placed at rest (a pin stood up) goes to sleep after its first quiet step instead of
// rocking on its first contact points; anything that touches it wakes it, and one placed in the
// air is not quiet, so it falls.
void SettleIfAtRest(btRigidBody& body) {
    if (body.getLinearVelocity().fuzzyZero() && body.getAngularVelocity().fuzzyZero())
        body.setDeactivationTime(gDeactivationTime);
}

void Deliver(GameObject* go, const Collision& c) {
    if (go->isDestroyed() || !go->activeInHierarchy()) return;
    // A handler may add components; only those present when the contact happened hear of it.
    const auto& components = go->components();
    const size_t n = components.size();
    for (size_t i = 0; i < n && i < components.size(); ++i) {
        Component* comp = components[i].get();
        if (comp->isActiveAndEnabled()) comp->OnCollisionEnter(c);
    }
}
}  // namespace

struct PhysicsWorld::Body {
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<Collider*> colliders;
    uint32_t id = 0;
    bool dirty = true;
    std::unique_ptr<ShapeStore> shapes;
    std::unique_ptr<btRigidBody> body;
    // The local pose of the object and of each of its parents as the world last saw or wrote
    // them; any difference means game code moved the object (comparing these is much cheaper
    // than working out its world pose every step).
    struct Link {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<Link> chain;
    Vector3 stepVelocity;  // linear velocity going into the last step
    bool moveDriven = false;
    bool activeBefore = false;

    bool dynamic() const { return rigidbody && !rigidbody->isKinematic(); }
    bool kinematic() const { return rigidbody && rigidbody->isKinematic(); }
};

struct PhysicsWorld::Contact {
    GameObject* a;
    GameObject* b;
    Rigidbody* rigidbodyA;
    Rigidbody* rigidbodyB;
    Vector3 velocityA;
    Vector3 velocityB;
    Vector3 point;
    Vector3 normalOnB;  // from b towards a
};

PhysicsWorld::PhysicsWorld(Scene&) : dynamics_(&bullet_.world()) {
    dynamics_->setGravity(ToBullet(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& b : bodies_) {
        Teardown(*b);
        for (Collider* c : b->colliders) c->world_ = nullptr;
        if (b->rigidbody) b->rigidbody->world_ = nullptr;
    }
    bodies_.clear();
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    dynamics_->setGravity(ToBullet(g));
    for (auto& b : bodies_)
        if (b->body && b->dynamic()) b->body->activate(true);
}

bool PhysicsWorld::IsSimulated(const GameObject* go) const {
    const Body* b = Find(go);
    return b && b->body && b->body->isInWorld();
}

int PhysicsWorld::bodyCount() const {
    return dynamics_->getNumCollisionObjects();
}

PhysicsWorld::Body& PhysicsWorld::FindOrAdd(GameObject* go) {
    if (Body* b = Find(go)) return *b;
    auto b = std::make_unique<Body>();
    b->gameObject = go;
    b->id = nextId_++;
    Body* raw = b.get();
    bodies_.push_back(std::move(b));
    byObject_[go] = raw;
    return *raw;
}

PhysicsWorld::Body* PhysicsWorld::Find(const GameObject* go) const {
    auto it = byObject_.find(go);
    return it == byObject_.end() ? nullptr : it->second;
}

void PhysicsWorld::Register(Collider* c) {
    Body& b = FindOrAdd(c->gameObject);
    b.colliders.push_back(c);
    c->world_ = this;
    MarkDirty(c->gameObject);
}

void PhysicsWorld::Unregister(Collider* c) {
    c->world_ = nullptr;
    Body* b = Find(c->gameObject);
    if (!b) return;
    std::erase(b->colliders, c);
    MarkDirty(c->gameObject);
    DropIfEmpty(*b);
}

void PhysicsWorld::Register(Rigidbody* rb) {
    Body& b = FindOrAdd(rb->gameObject);
    b.rigidbody = rb;
    rb->world_ = this;
    MarkDirty(rb->gameObject);
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    rb->world_ = nullptr;
    Body* b = Find(rb->gameObject);
    if (!b || b->rigidbody != rb) return;
    Teardown(*b);
    // Taken out of the simulation, the body comes back at rest.
    rb->velocity_ = rb->angularVelocity_ = Vector3::zero();
    b->rigidbody = nullptr;
    MarkDirty(rb->gameObject);
    DropIfEmpty(*b);
}

void PhysicsWorld::MarkDirty(GameObject* go) {
    if (Body* b = Find(go)) {
        b->dirty = true;
        anyDirty_ = true;
    }
}

// An object with nothing left to simulate leaves the world at once, so a deactivated or destroyed
// object is never touched by the next step.
void PhysicsWorld::DropIfEmpty(Body& b) {
    if (b.rigidbody || !b.colliders.empty()) return;
    Teardown(b);
    byObject_.erase(b.gameObject);
    std::erase_if(bodies_, [&](const std::unique_ptr<Body>& p) { return p.get() == &b; });
}

void PhysicsWorld::Teardown(Body& b) {
    if (!b.body) return;
    if (Rigidbody* rb = b.rigidbody) {
        // Kept for the rebuilt body: the speed a kinematic body was moved at carries over when it
        // turns dynamic, as a released ball does.
        rb->velocity_ = FromBullet(b.body->getLinearVelocity());
        rb->angularVelocity_ = FromBullet(b.body->getAngularVelocity());
        rb->body_ = nullptr;
    }
    dynamics_->removeRigidBody(b.body.get());
    b.body.reset();
    b.shapes.reset();
}

void PhysicsWorld::Build(Body& b) {
    b.dirty = false;
    Teardown(b);
    Rigidbody* rb = b.rigidbody;
    const bool dynamic = b.dynamic();
    auto shapes = std::make_unique<ShapeStore>();

    struct Part {
        btCollisionShape* shape;
        Vector3 center;
    };
    std::vector<Part> parts;
    for (Collider* c : b.colliders)
        if (btCollisionShape* s = c->BuildShape(*shapes, dynamic)) parts.push_back({s, c->center});
    if (parts.empty() && !rb) return;

    btCollisionShape* shape = nullptr;
    if (parts.empty()) {
        shape = shapes->Empty();
    } else if (parts.size() == 1 && parts[0].center == Vector3::zero()) {
        shape = parts[0].shape;
    } else {
        btCompoundShape* compound = shapes->Compound();
        for (const Part& p : parts) {
            btTransform local;
            local.setIdentity();
            local.setOrigin(ToBullet(p.center));
            compound->addChildShape(local, p.shape);
        }
        shape = compound;
    }
    Transform* t = b.gameObject->transform();
    const Vector3 scale = t->lossyScale();
    if (!(scale == Vector3::one())) shape->setLocalScaling(SafeScale(scale));

    const float mass = dynamic ? rb->mass() : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) {
        const Vector3 given = rb->inertiaTensor();
        if (given.x > 0 && given.y > 0 && given.z > 0)
            inertia = ToBullet(given);
        else if (parts.empty())
            inertia.setValue(1e-3f * mass, 1e-3f * mass, 1e-3f * mass);
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    Remember(b);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = ToBullet(t->position(), t->rotation().normalized());
    if (!b.colliders.empty()) {
        const PhysicMaterial& m = b.colliders.front()->material;
        info.m_friction = m.friction;
        info.m_rollingFriction = m.rollingFriction;
        info.m_spinningFriction = m.spinningFriction;
        info.m_restitution = m.restitution;
    }
    if (rb) {
        info.m_linearDamping = rb->drag();
        info.m_angularDamping = rb->angularDrag();
    }
    info.m_linearSleepingThreshold = BulletWorld::kSleepLinear;
    info.m_angularSleepingThreshold = BulletWorld::kSleepAngular;
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&b);

    if (b.kinematic()) {
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (dynamic) {
        if (!rb->useGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        const unsigned c = rb->constraints();
        body->setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                        c & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                        c & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
        body->setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                         c & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                         c & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
        if (rb->continuousCollision() && !parts.empty()) {
            // The sweep uses a sphere inside the shape: half its smallest extent.
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 half = (hi - lo) * 0.5f;
            const btScalar radius = half[half.minAxis()];
            body->setCcdMotionThreshold(radius * 0.5f);
            body->setCcdSweptSphereRadius(radius * 0.9f);
        }
    }
    dynamics_->addRigidBody(body.get());
    if (dynamic) {
        if (!rb->useGravity()) body->setGravity(btVector3(0, 0, 0));
        body->setLinearVelocity(ToBullet(rb->velocity_) * body->getLinearFactor());
        body->setAngularVelocity(ToBullet(rb->angularVelocity_) * body->getAngularFactor());
        SettleIfAtRest(*body);
    }
    if (rb) rb->body_ = body.get();
    b.shapes = std::move(shapes);
    b.body = std::move(body);
}

void PhysicsWorld::Remember(Body& b) {
    b.chain.clear();
    for (const Transform* t = b.gameObject->transform(); t; t = t->parent())
        b.chain.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
}

bool PhysicsWorld::Moved(const Body& b) {
    // From the object up, so a link is only read while it is still the parent it was.
    for (size_t i = 0; i < b.chain.size(); ++i) {
        const Body::Link& l = b.chain[i];
        const Transform* parent = i + 1 < b.chain.size() ? b.chain[i + 1].transform : nullptr;
        if (l.transform->parent() != parent) return true;
        if (!(l.transform->localPosition() == l.position) ||
            !Same(l.transform->localRotation(), l.rotation) || !(l.transform->localScale() == l.scale))
            return true;
    }
    return false;
}

void PhysicsWorld::SyncIn(Body& b, float dt) {
    btRigidBody* body = b.body.get();
    Rigidbody* rb = b.rigidbody;

    if (Moved(b)) {
        // Game code placed the object: put the body there, at rest unless it was given a velocity.
        const Transform* t = b.gameObject->transform();
        const btTransform xf = ToBullet(t->position(), t->rotation().normalized());
        body->setWorldTransform(xf);
        body->setInterpolationWorldTransform(xf);
        // Scenery moved from under a resting body must not leave it hanging in the air.
        if (!rb) WakeTouching(*body);
        // Contact points cached for the old pose would push the body about at the new one.
        bullet_.broadphase().getOverlappingPairCache()->cleanProxyFromPairs(body->getBroadphaseHandle(),
                                                                            &bullet_.dispatcher());
        if (rb && (rb->isKinematic() || !rb->velocitySet_)) {
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
        if (rb) {
            body->activate(true);
            if (!rb->isKinematic()) SettleIfAtRest(*body);
        } else {
            dynamics_->updateSingleAabb(body);
        }
        Remember(b);
    }
    b.moveDriven = false;
    if (rb) {
        if (rb->hasMove_ || rb->hasTurn_) {
            b.moveDriven = true;
            if (rb->isKinematic()) {
                // Bullet derives a kinematic body's velocity from the pose change over the step.
                btTransform xf = body->getWorldTransform();
                if (rb->hasMove_) xf.setOrigin(ToBullet(rb->moveTarget_));
                if (rb->hasTurn_) xf.setRotation(ToBullet(rb->turnTarget_));
                body->setWorldTransform(xf);
            } else {
                btTransform xf = body->getWorldTransform();
                if (rb->hasMove_) {
                    btVector3 v = (ToBullet(rb->moveTarget_) - xf.getOrigin()) / dt;
                    const btVector3 g = body->getGravity();
                    if (!g.fuzzyZero()) {
                        const btVector3 down = g.normalized();
                        v += down * body->getLinearVelocity().dot(down);
                    }
                    body->setLinearVelocity(v * body->getLinearFactor());
                }
                // A turn is placed, not driven: spin forced on every step would act as endless torque
                // and a rolling ball pressed against a wall would climb it.
                if (rb->hasTurn_) {
                    xf.setRotation(ToBullet(rb->turnTarget_));
                    body->setWorldTransform(xf);
                    body->setInterpolationWorldTransform(xf);
                }
                body->activate(true);
            }
            rb->hasMove_ = rb->hasTurn_ = false;
        }
        rb->velocitySet_ = false;
    }
    b.stepVelocity = FromBullet(body->getLinearVelocity());
    b.activeBefore = body->isActive();
}

void PhysicsWorld::WakeTouching(const btCollisionObject& body) {
    btDispatcher& dispatcher = bullet_.dispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* other = m->getBody0() == &body   ? m->getBody1()
                                         : m->getBody1() == &body ? m->getBody0()
                                                                  : nullptr;
        if (other) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

void PhysicsWorld::SyncOut(Body& b) {
    const bool moved = b.dynamic() ? (b.activeBefore || b.body->isActive()) : b.moveDriven;
    if (!moved) return;
    const btTransform& xf = b.body->getWorldTransform();
    Transform* t = b.gameObject->transform();
    t->SetPosition(FromBullet(xf.getOrigin()));
    t->SetRotation(FromBullet(xf.getRotation()));
    Remember(b);
}

void PhysicsWorld::FindNewContacts(std::vector<Contact>& out) {
    std::unordered_set<uint64_t>& touching = touchingNext_;
    touching.clear();
    const int n = bullet_.dispatcher().getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = bullet_.dispatcher().getManifoldByIndexInternal(i);
        const btManifoldPoint* closest = nullptr;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() <= kTouchDistance && (!closest || pt.getDistance() < closest->getDistance()))
                closest = &pt;
        }
        if (!closest) continue;
        auto* a = static_cast<Body*>(m->getBody0()->getUserPointer());
        auto* b = static_cast<Body*>(m->getBody1()->getUserPointer());
        const uint64_t key = PairKey(a->id, b->id);
        // A compound body has a manifold per part; the pair is reported once.
        if (!touching.insert(key).second || touching_.count(key)) continue;
        auto velocity = [](const Body* x) {
            return x->dynamic() ? x->stepVelocity : FromBullet(x->body->getLinearVelocity());
        };
        out.push_back({a->gameObject, b->gameObject, a->rigidbody, b->rigidbody, velocity(a), velocity(b),
                       FromBullet((closest->getPositionWorldOnA() + closest->getPositionWorldOnB()) * 0.5f),
                       FromBullet(closest->m_normalWorldOnB)});
    }
    touching_.swap(touching);
}

void PhysicsWorld::FixedStep(float dt) {
    if (anyDirty_) {
        anyDirty_ = false;
        for (auto& b : bodies_)
            if (b->dirty) Build(*b);
    }
    // A zero step only brings new bodies in.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    for (auto& b : bodies_)
        if (b->body) SyncIn(*b, dt);

    dynamics_->stepSimulation(dt, 0);

    for (auto& b : bodies_)
        if (b->body && b->rigidbody) SyncOut(*b);

    std::vector<Contact>& contacts = newContacts_;
    contacts.clear();
    FindNewContacts(contacts);
    // Handlers may switch objects off or move them; every pair found above is still reported.
    for (const Contact& c : contacts) {
        Deliver(c.a, Collision{c.b, c.rigidbodyB, c.velocityA - c.velocityB, c.point, c.normalOnB});
        Deliver(c.b, Collision{c.a, c.rigidbodyA, c.velocityB - c.velocityA, c.point, -c.normalOnB});
    }
}
