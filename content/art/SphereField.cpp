/*
 * Converts between map coordinates and directions on the unit sphere, and fills a whole map from
 * two callbacks. Paint samples the field callback at grid points, then blends those samples for
 * each pixel and hands the result to the colour callback with the exact sphere point. Texel undoes
 * Point, so both must keep the same longitude and latitude convention.
 */
#include "content/art/SphereField.h"

#include <cmath>
#include <vector>

Vector3 SphereField::Point(float u, float v) {
    float lon = u * 2.0f * Mathf::PI, lat = (0.5f - v) * Mathf::PI;
    float c = std::cos(lat);
    return {c * std::cos(lon), std::sin(lat), c * std::sin(lon)};
}

// Expects a unit vector. The result is a continuous position: (0, 0, -1) has longitude -90
// degrees, wrapped to 270, and lands at 0.75 of the width and half the height.
Vector2 SphereField::Texel(const Vector3& d, int width, int height) {
    float lon = std::atan2(d.z, d.x);
    if (lon < 0) lon += 2.0f * Mathf::PI;
    float lat = std::asin(Mathf::Clamp(d.y, -1.0f, 1.0f));
    return {lon / (2.0f * Mathf::PI) * width, (0.5f - lat / Mathf::PI) * height};
}

void SphereField::Paint(PixelImage& img, const FieldFn& field, const ColourFn& colour, int coarse) {
    const int w = img.width, h = img.height;
    // The width must be a multiple of coarse, or the last columns would index past their grid row.
    // The extra grid row gives the bottom texels something to blend towards.
    const int gw = w / coarse, gh = h / coarse + 1;
    // Grid point (i, j) sits at texel centre coordinates (i * coarse, j * coarse); i wraps.
    std::vector<Field> grid(static_cast<size_t>(gw) * gh);
    for (int j = 0; j < gh; ++j)
        for (int i = 0; i < gw; ++i)
            grid[static_cast<size_t>(j) * gw + i] =
                field(Point((i * coarse + 0.5f) / w, std::min((j * coarse + 0.5f) / h, 1.0f)));
    // Per-pixel sphere points from per-column and per-row tables (trigonometry is the slow part).
    std::vector<float> cosLon(w), sinLon(w), tx(w);
    std::vector<int> i0(w), i1(w);
    for (int x = 0; x < w; ++x) {
        i0[x] = x / coarse;
        // The last column blends back into column 0, which closes the seam: at width 256 and
        // coarse 4, x = 254 blends columns 63 and 0 equally.
        i1[x] = (i0[x] + 1) % gw;
        tx[x] = static_cast<float>(x - i0[x] * coarse) / coarse;
        float lon = (x + 0.5f) / w * 2.0f * Mathf::PI;
        cosLon[x] = std::cos(lon);
        sinLon[x] = std::sin(lon);
    }
    for (int y = 0; y < h; ++y) {
        float lat = (0.5f - (y + 0.5f) / h) * Mathf::PI;
        float cl = std::cos(lat), sl = std::sin(lat);
        int j0 = y / coarse;
        float ty = static_cast<float>(y - j0 * coarse) / coarse;
        int j1 = std::min(j0 + 1, gh - 1);
        const Field* row0 = &grid[static_cast<size_t>(j0) * gw];
        const Field* row1 = &grid[static_cast<size_t>(j1) * gw];
        for (int x = 0; x < w; ++x) {
            const Field &a = row0[i0[x]], &b = row0[i1[x]], &c = row1[i0[x]], &d = row1[i1[x]];
            float t = tx[x];
            Field f;
            for (int k = 0; k < 4; ++k) {
                float top = a[k] + (b[k] - a[k]) * t, bottom = c[k] + (d[k] - c[k]) * t;
                f[k] = top + (bottom - top) * ty;
            }
            Color col = colour(Vector3{cl * cosLon[x], sl, cl * sinLon[x]}, f);
            img.At(x, y) = {col.r, col.g, col.b, 1.0f};
        }
    }
}
