#pragma once
#include <cstdint>

class DrawList2D;

// What a frame would show, as one number: the screen size, every enabled camera, every enabled
// mesh renderer's pose, mesh and material, and the 2D overlay's triangles and texts. Two frames
// with the same signature look the same (to a 64-bit hash's odds), so a window can keep its last
// picture instead of drawing it again. Live particles are change in every frame.
namespace FrameSignature {
uint64_t Of(int width, int height, const DrawList2D& overlay);
}
