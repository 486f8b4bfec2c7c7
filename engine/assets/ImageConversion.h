#pragma once
#include <string>

#include "engine/assets/Texture2D.h"

// Image file bytes (PNG or JPEG) into a texture, as a downloaded picture needs.
class ImageConversion {
public:
    // Pictures larger than this on either side are refused rather than decoded.
    static constexpr int kMaxSide = 2048;

    // Replaces the texture's size and pixels with the decoded image (RGBA, top row first) and bumps
    // its version. False, with the texture untouched, when the bytes are not a PNG or JPEG image
    // this decoder can read.
    static bool LoadImage(Texture2D& texture, const std::string& bytes);
};
