/*
 * Samples a function on a regular grid once, when built, and later answers from the stored nodes
 * by blending the four around a position.
 */
#include "content/art/CoarseField.h"

#include <algorithm>
#include <cmath>

CoarseField::CoarseField(int width, int height, int stepX, int stepY,
                         const std::function<float(float x, float y)>& f)
    : cols_(width / stepX + 2), rows_(height / stepY + 2), stepX_(stepX), stepY_(stepY) {
    v_.resize(static_cast<size_t>(cols_) * rows_);
    for (int j = 0; j < rows_; ++j)
        for (int i = 0; i < cols_; ++i)
            v_[static_cast<size_t>(j) * cols_ + i] =
                f(static_cast<float>(i * stepX), static_cast<float>(j * stepY));
}

float CoarseField::At(float x, float y) const {
    // Stopping 1.001 below the count keeps node i + 1 inside the grid: with 66 columns gx ends at
    // 64.999, so i is at most 64.
    float gx = std::clamp(x / stepX_, 0.0f, cols_ - 1.001f),
          gy = std::clamp(y / stepY_, 0.0f, rows_ - 1.001f);
    int i = static_cast<int>(gx), j = static_cast<int>(gy);
    float tx = gx - i, ty = gy - j;
    const float* r0 = &v_[static_cast<size_t>(j) * cols_ + i];
    const float* r1 = r0 + cols_;
    float top = r0[0] + (r0[1] - r0[0]) * tx, bottom = r1[0] + (r1[1] - r1[0]) * tx;
    return top + (bottom - top) * ty;
}
