/*
 * Reads a coverage mask between pixels, softens it in place and copies it into a larger one. Blur
 * keeps the size and counts the outside as empty, so coverage that spreads past a border is lost;
 * calling Padded first gives it room.
 */
#include "engine/assets/AlphaMask.h"

#include <algorithm>
#include <cmath>

float AlphaMask::Sample(float x, float y) const {
    // Pixel centres lie at half coordinates: x = 2.5 becomes 2.0, which returns column 2 unmixed.
    x -= 0.5f;
    y -= 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float tx = x - x0, ty = y - y0;
    float top = At(x0, y0) + (At(x0 + 1, y0) - At(x0, y0)) * tx;
    float bottom = At(x0, y0 + 1) + (At(x0 + 1, y0 + 1) - At(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

namespace {
// One running-sum box pass along a line of `n` values spaced by `stride`.
void BoxLine(float* data, int n, int stride, int r, std::vector<float>& tmp) {
    tmp.assign(n, 0.0f);
    float sum = 0.0f;
    float norm = 1.0f / (2 * r + 1);
    for (int i = -r; i <= r; ++i)
        if (i >= 0 && i < n) sum += data[i * stride];
    for (int i = 0; i < n; ++i) {
        // The result waits in tmp because later steps still subtract original values. With r = 1,
        // after i = 2 the sum gains value 4 and drops value 1.
        tmp[i] = sum * norm;
        int add = i + r + 1, sub = i - r;
        if (add < n) sum += data[add * stride];
        if (sub >= 0) sum -= data[sub * stride];
    }
    for (int i = 0; i < n; ++i) data[i * stride] = tmp[i];
}
}  // namespace

void AlphaMask::Blur(float radius) {
    // Three box passes of radius r have the variance r (r + 1) of a gaussian with sigma ~ r.
    int r = std::max(1, static_cast<int>(std::lround(radius)));
    std::vector<float> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) BoxLine(&a[static_cast<size_t>(y) * width], width, 1, r, tmp);
        for (int x = 0; x < width; ++x) BoxLine(&a[x], height, width, r, tmp);
    }
}

AlphaMask AlphaMask::Padded(int pad) const {
    AlphaMask out(width + 2 * pad, height + 2 * pad);
    for (int y = 0; y < height; ++y)
        std::copy_n(&a[static_cast<size_t>(y) * width], width,
                    &out.a[static_cast<size_t>(y + pad) * out.width + pad]);
    return out;
}
