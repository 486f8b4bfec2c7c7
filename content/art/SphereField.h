#pragma once
#include <array>
#include <functional>

#include "engine/assets/PixelImage.h"
#include "engine/math/Vector.h"

// Paints an equirectangular map (u = longitude around, v = 0 at the north pole) from functions of
// the point on the unit sphere, so patterns have no seam and no pinching at the poles. Smooth
// fields are evaluated on a coarse grid and interpolated; the colour function runs per pixel.
class SphereField {
public:
    using Field = std::array<float, 4>;
    using FieldFn = std::function<Field(const Vector3& p)>;
    using ColourFn = std::function<Color(const Vector3& p, const Field& f)>;

    // The unit-sphere point of a texel centre.
    static Vector3 Point(float u, float v);
    // The texel position (x, y) of a direction, for stamping features onto the map.
    static Vector2 Texel(const Vector3& dir, int width, int height);

    static void Paint(PixelImage& img, const FieldFn& field, const ColourFn& colour, int coarse = 4);
};
