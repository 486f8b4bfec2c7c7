#pragma once
#include "engine/assets/PixelImage.h"

// The twenty lane maps ("Textures/LaneTexture/dl_1" to "dl_20"). u runs across the lane's 39
// boards, v along it from the pin end (0) to the foul line (1). Most lanes are drawn with tiling
// (1, 3): their map is one third of the lane and repeats seamlessly along it. Lanes 10, 13, 19
// and 20 are drawn with tiling (1, 1) and are pictures of the whole lane. Markings are drawn for
// the venue's lane proportions, so they come out round on the lane.
class LaneTextures {
public:
    static constexpr int kCount = 20;
    static constexpr int kWidth = 256;
    static constexpr int kTileHeight = 1024;
    static constexpr int kWholeHeight = 2048;

    static bool IsWholeLane(int n) { return n == 10 || n == 13 || n == 19 || n == 20; }
    static PixelImage Make(int n);
};
