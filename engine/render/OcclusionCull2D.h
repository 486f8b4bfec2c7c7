#pragma once
#include "engine/render/DrawList2D.h"

// What of a 2D list still shows once it is drawn. A fully opaque axis-aligned quad (colour alpha 1,
// every texel it can sample opaque, not minified into the smaller levels) leaves nothing of what
// lies under it, so `out` is `in` without the triangles that later opaque quads wholly cover, and
// with big quads that they partly cover drawn only where they show (the same triangles under
// scissor rectangles). Drawn over the same picture with normal blending, `out` gives the same
// pixels as `in`: a software rasterizer then shades each pixel of a dialog once instead of under
// every layer beneath it. Text is kept as it is and never hides anything.
namespace OcclusionCull2D {
void Cull(const DrawList2D& in, DrawList2D& out);
}
