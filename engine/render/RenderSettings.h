#pragma once
#include "engine/math/Vector.h"

// Lighting of the whole world beside the directional light: a sky/ground ambient (surfaces facing
// up take the sky's colour, facing down the ground's), the room colours glossy surfaces reflect,
// and distance fog. Scenes set these when they are built; Reset puts the defaults back.
struct RenderSettings {
    Color ambientSky{0.45f, 0.47f, 0.55f, 1.0f};
    Color ambientGround{0.18f, 0.16f, 0.15f, 1.0f};
    Color reflectionSky{0.9f, 0.9f, 0.95f, 1.0f};
    Color reflectionGround{0.08f, 0.07f, 0.07f, 1.0f};
    bool fog = false;
    Color fogColor{0.1f, 0.1f, 0.12f, 1.0f};
    float fogStartDistance = 20.0f;
    float fogEndDistance = 80.0f;
    // Light direction and colour used when the scene has no Light.
    Vector3 defaultLightDirection{0.3f, -0.8f, 0.5f};
    Color defaultLightColor{1.0f, 0.97f, 0.92f, 1.0f};

    static RenderSettings& current() {
        static RenderSettings s;
        return s;
    }
    static void Reset() { current() = RenderSettings{}; }
};
