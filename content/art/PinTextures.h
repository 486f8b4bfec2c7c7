#pragma once
#include "engine/assets/PixelImage.h"

// The twenty pin maps ("Textures/PinTexture/ping1" to "ping20") for the turned pin mesh (PinMesh):
// u runs once around the pin, v runs down its height from the crown (0) to the base (1),
// proportional to height. The stripes sit on the neck, two thirds of the way up.
class PinTextures {
public:
    static constexpr int kCount = 20;
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 512;

    static PixelImage Make(int n);
    // Radius over height at a height fraction h (0 base, 1 crown) of the pin's outline.
    static float Radius(float h);
};
