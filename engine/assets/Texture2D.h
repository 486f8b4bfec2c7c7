#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

// An RGBA8 picture held on the CPU; the renderer uploads it on first use and again when `version`
// changes. Headless runs never upload.
class Texture2D {
public:
    Texture2D() = default;
    Texture2D(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 255) {}

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row 0 is the top row
    bool repeat = true;           // wrap mode: repeat, else clamp
    bool mipmaps = true;
    uint32_t version = 1;  // bump after editing pixels

    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;

    // Renderer-owned GPU handle; 0 until uploaded.
    mutable uint32_t gpuHandle = 0;
    mutable uint32_t gpuVersion = 0;
};

// A rectangle of a texture, with an optional nine-slice border (in pixels: left, bottom, right, top).
struct Sprite {
    const Texture2D* texture = nullptr;
    float x = 0, y = 0, w = 0, h = 0;  // pixel rectangle in the texture, origin top-left
    float borderL = 0, borderB = 0, borderR = 0, borderT = 0;
    std::string name;
};
