#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/runtime/Component.h"

// The scene's directional light: it shines along its transform's forward. The most recently
// enabled one lights the scene.
class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;

    // The light that shines now, or null.
    static Light* active();
};
