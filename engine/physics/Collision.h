#pragma once
#include <string>

#include "engine/math/Vector.h"
#include "engine/runtime/Component.h"  // and GameObject

class Rigidbody;

// What a component learns in OnCollisionEnter: the object it touched and how.
struct Collision {
    GameObject* gameObject = nullptr;  // the other object
    Rigidbody* rigidbody = nullptr;    // the other object's body; null for a static collider
    // Velocity of this object relative to the other just before they met.
    Vector3 relativeVelocity;
    Vector3 point;   // a contact point in world space
    Vector3 normal;  // contact normal, pointing from the other object towards this one

    const std::string& tag() const { return gameObject->tag; }
    bool CompareTag(const std::string& t) const { return gameObject->tag == t; }
};
