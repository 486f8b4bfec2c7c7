#pragma once
#include "engine/assets/PixelImage.h"

// The twenty ball maps ("Textures/BallTexture/ball1" to "ball20"): equirectangular, twice as wide
// as tall, u around the ball and v from pole to pole, each with three finger holes.
class BallTextures {
public:
    static constexpr int kCount = 20;
    // Ball n (1 to 20) at `width` x width / 2.
    static PixelImage Make(int n, int width = 512);
};
