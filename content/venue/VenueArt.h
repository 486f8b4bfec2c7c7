#pragma once
#include <memory>

#include "engine/assets/Texture2D.h"

// Pictures of the hall around the lane, made once per run: the approach boards, the masking unit's face over
// the pins and the wall panels.
class VenueArt {
public:
    static std::shared_ptr<Texture2D> Approach();  // tiles; u across the boards
    static std::shared_ptr<Texture2D> Masking();   // one picture, wide
    static std::shared_ptr<Texture2D> Wall();      // tiles along the wall
};
