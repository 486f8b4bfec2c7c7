#pragma once
#include "engine/physics/PhysicMaterial.h"

// Surfaces of the venue (see PhysicMaterial for how two of them combine): a pin on the deck slides
// at 0.3 x 0.5 = 0.15 and meets the ball at 0.8 x 0.8 = 0.64 restitution. Only the pit has rolling
// friction, so what lands there lies still; anywhere else it would damp the tumbling that carries
// one pin into the next.
struct VenueMaterials {
    static constexpr PhysicMaterial kLane{0.5f, 0.0f, 0.4f};
    static constexpr PhysicMaterial kGutter{0.5f, 0.0f, 0.2f};
    static constexpr PhysicMaterial kKickback{0.4f, 0.0f, 0.6f};
    // The pit and its back cushion swallow what falls in.
    static constexpr PhysicMaterial kPit{3.0f, 0.1f, 0.05f};
    static constexpr PhysicMaterial kPin{0.3f, 0.001f, 0.8f, 0.02f};
    static constexpr PhysicMaterial kBall{0.3f, 0.0f, 0.8f};

    static constexpr float kPinDrag = 0.05f;
    static constexpr float kPinAngularDrag = 0.2f;
};
