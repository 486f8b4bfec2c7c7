/*
 * Assembles the ball as one object whose collider and rigid body take their size, mass and surface
 * from the shared venue constants.
 */
#include "content/venue/BowlingBall.h"

#include "content/venue/VenueLayout.h"
#include "content/venue/VenueMaterials.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameObject.h"

GameObject* BuildBall(Transform* parent) {
    GameObject* ball = GameObject::Create("Bowl", parent);
    ball->tag = "Ball";
    // Local to the parent, so a moved parent shifts the start point too.
    ball->transform()->SetLocalPosition(VenueLayout::kBallStart);
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = VenueLayout::kBallRadius;
    sphere->material = VenueMaterials::kBall;
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetMass(VenueLayout::kBallMass);
    // Without angular drag, the spin does not fade by itself.
    body->SetAngularDrag(0.0f);
    body->SetKinematic(true);
    // At 0.02 s a step the ball covers more than half a pin's width.
    body->SetContinuousCollision(true);
    return ball;
}
