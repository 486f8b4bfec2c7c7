#pragma once
#include <functional>
#include <vector>

// A smooth scalar field over a map, evaluated every `step` pixels and interpolated. Costly noise
// that changes slowly over a few pixels is computed once per grid node instead of per pixel. The
// grid reaches one node past the far edges, so a field that repeats with the map stays seamless.
class CoarseField {
public:
    CoarseField(int width, int height, int stepX, int stepY, const std::function<float(float x, float y)>& f);
    // Bilinear value at a pixel position (pixel centres at +0.5).
    float At(float x, float y) const;

private:
    int cols_, rows_, stepX_, stepY_;
    std::vector<float> v_;
};
