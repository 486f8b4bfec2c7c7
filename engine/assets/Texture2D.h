#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

// An RGBA8 picture held on the CPU; the renderer uploads it on first use and again when `version`
// changes. Headless runs never upload.
class Texture2D {
public:
    Texture2D() = default;
    Texture2D(int w, int h) : width_(w), height_(h), pixels_(static_cast<size_t>(w) * h * 4, 255) {}
    Texture2D(int w, int h, std::vector<uint8_t> rgba) : width_(w), height_(h), pixels_(std::move(rgba)) {}

    // A picture painted the first time its size or pixels are asked for, so a run that never shows
    // it never pays for it. `paint` gives the size and pixels; name and sampling stay the caller's.
    // A size given here (width and height above 0) is answered without painting; it must be the
    // painted one.
    static std::shared_ptr<Texture2D> Deferred(std::function<Texture2D()> paint, int knownWidth = 0,
                                               int knownHeight = 0);

    std::string name;
    bool repeat = true;  // wrap mode: repeat, else clamp
    bool mipmaps = true;
    uint32_t version = 1;  // bump after editing pixels

    int width() const { return sizeKnown_ ? width_ : Painted().width_; }
    int height() const { return sizeKnown_ ? height_ : Painted().height_; }
    const std::vector<uint8_t>& pixels() const { return Painted().pixels_; }
    std::vector<uint8_t>& pixels() { return Painted().pixels_; }  // row 0 is the top row
    // False while a deferred picture waits to be painted.
    bool painted() const { return !pending_; }

    // New size and pixels (a deferred picture is then never painted); bumps `version`.
    void Replace(int w, int h, std::vector<uint8_t> rgba);
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    // Whether every texel of columns [x0, x1) and rows [y0, y1) has alpha 255. Columns and rows past
    // the edges are read as a sampler reads them: wrapped round with `repeat`, else the edge's own.
    // Answers are kept while `version` holds (a few at a time), since the same ones are asked for
    // each frame.
    bool Opaque(int x0, int y0, int x1, int y1) const;

    // Renderer-owned GPU handle; 0 until uploaded.
    mutable uint32_t gpuHandle = 0;
    mutable uint32_t gpuVersion = 0;

private:
    Texture2D& Painted() const;

    mutable int width_ = 0;
    mutable int height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    mutable std::function<Texture2D()> pending_;
    bool sizeKnown_ = false;
    struct OpaqueAnswer {
        uint32_t version;
        bool repeat;
        int x0, y0, x1, y1;
        bool opaque;
    };
    mutable std::vector<OpaqueAnswer> opaqueAnswers_;
    mutable size_t nextAnswer_ = 0;
};

// A rectangle of a texture, with an optional nine-slice border (in pixels: left, bottom, right, top).
// A rectangle of no size stands for the whole texture.
struct Sprite {
    const Texture2D* texture = nullptr;
    float x = 0, y = 0, w = 0, h = 0;  // pixel rectangle in the texture, origin top-left
    float borderL = 0, borderB = 0, borderR = 0, borderT = 0;
    std::string name;
};
