#pragma once
#include <cstddef>
#include <vector>

// A coverage mask (0..1 per pixel), used for glyph runs and blurred shadows.
class AlphaMask {
public:
    AlphaMask() = default;
    AlphaMask(int w, int h) : width(w), height(h), a(static_cast<size_t>(w) * h, 0.0f) {}

    int width = 0;
    int height = 0;
    std::vector<float> a;

    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return a[static_cast<size_t>(y) * width + x];
    }
    float& Ref(int x, int y) { return a[static_cast<size_t>(y) * width + x]; }
    // Bilinear coverage; zero outside.
    float Sample(float x, float y) const;
    // Three box passes, close to a gaussian whose sigma is `radius` pixels.
    void Blur(float radius);
    // The same mask with `pad` empty pixels on every side.
    AlphaMask Padded(int pad) const;
};
