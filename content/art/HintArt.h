#pragma once
#include <utility>

#include "engine/assets/PixelImage.h"

// The pictures of the throw hints: a pointing hand and an upward arrow for the swipe, a phone and
// a curved arrow for the tilt steering.
class HintArt {
public:
    static PixelImage Hand();
    static PixelImage SwipeArrow();
    static PixelImage Phone();
    static PixelImage TiltArrow();

    // Their sizes (width, height), known before they are painted.
    static constexpr std::pair<int, int> kHandSize{192, 256};
    static constexpr std::pair<int, int> kSwipeArrowSize{96, 256};
    static constexpr std::pair<int, int> kPhoneSize{176, 300};
    static constexpr std::pair<int, int> kTiltArrowSize{288, 112};
};
