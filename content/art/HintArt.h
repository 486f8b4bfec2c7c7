#pragma once
#include "engine/assets/PixelImage.h"

// The pictures of the throw hints: a pointing hand and an upward arrow for the swipe, a phone and
// a curved arrow for the tilt steering.
class HintArt {
public:
    static PixelImage Hand();
    static PixelImage SwipeArrow();
    static PixelImage Phone();
    static PixelImage TiltArrow();
};
