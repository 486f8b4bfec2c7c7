#pragma once

// Surface response of a collider. Where two surfaces touch, their frictions multiply, as do their
// restitutions; the rolling (and spinning) friction of each is scaled by the other's friction and
// the two added.
struct PhysicMaterial {
    float friction = 0.5f;
    float rollingFriction = 0.0f;   // resists rolling (a fallen pin or a ball coming to rest)
    float restitution = 0.0f;       // bounciness, 0 to 1
    float spinningFriction = 0.0f;  // resists turning about the contact normal (a pin spun on its base)
};
