#pragma once
#include "engine/assets/PixelImage.h"

// The twenty pin maps ("Textures/PinTexture/ping1" to "ping20") for a lathe-turned pin mesh:
// u runs once around the pin, v runs down its height from the crown (0) to the base (1),
// proportional to height. The pin is a regulation pin: 15 units tall, widest (4.766) at 4.5 above
// the base, narrowest (1.797) at the neck 10 above the base; the stripes sit on the neck.
class PinTextures {
public:
    static constexpr int kCount = 20;
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 512;

    static PixelImage Make(int n);
    // Radius over height at a height fraction h (0 base, 1 crown) of the regulation profile.
    static float Radius(float h);
};
