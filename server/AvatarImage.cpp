/*
 * Hashes the id with SHA-256 and takes both the hue and the cell pattern from the digest, so equal
 * ids and sizes give equal pixels. The picture is painted into an RGB buffer, which libpng encodes
 * in memory.
 */
#include "server/AvatarImage.h"

#include <openssl/sha.h>
#include <png.h>

#include <vector>

namespace {
struct Rgb {
    unsigned char r, g, b;
};

// Hue in [0, 360), saturation and lightness in [0, 1].
Rgb FromHsl(float h, float s, float l) {
    // `n` is 0, 8 or 4 for red, green or blue. At hue 120, k is 4, 0 and 8, so m is 1, -1 and 1:
    // green becomes l + a, the others l - a.
    auto channel = [&](float n) {
        float k = n + h / 30.0f;
        while (k >= 12.0f) k -= 12.0f;
        float a = s * (l < 1.0f - l ? l : 1.0f - l);
        float m = k - 3.0f < 9.0f - k ? k - 3.0f : 9.0f - k;
        if (m > 1.0f) m = 1.0f;
        if (m < -1.0f) m = -1.0f;
        return static_cast<unsigned char>((l - a * m) * 255.0f + 0.5f);
    };
    return {channel(0), channel(8), channel(4)};
}
}  // namespace

std::optional<std::string> AvatarImage::Png(const std::string& id, int size) {
    if (size < 10 || size > 1024) return std::nullopt;
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(id.data()), id.size(), digest);

    float hue = static_cast<float>((digest[0] << 8 | digest[1]) % 360);
    Rgb ink = FromHsl(hue, 0.55f, 0.45f);
    Rgb ground = FromHsl(hue, 0.35f, 0.92f);
    bool cells[5][5];
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
            bool on = (digest[2 + row * 3 + col] & 1) != 0;
            cells[row][col] = on;
            cells[row][4 - col] = on;
        }
    }

    // At size 64 the margin is 6, the cell 10 and the offset 7, which recentres the grid after
    // rounding. The minimum size keeps `cell` above zero for the divisions below.
    const int margin = size / 10;
    const int cell = (size - 2 * margin) / 5;
    const int offset = (size - 5 * cell) / 2;
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int col = (x - offset) / cell;
            int row = (y - offset) / cell;
            // Division rounds toward zero, so a pixel just left of the grid also gives column 0;
            // the offset tests exclude it.
            bool inside = x >= offset && y >= offset && col < 5 && row < 5;
            Rgb c = inside && cells[row][col] ? ink : ground;
            unsigned char* p = &pixels[(static_cast<size_t>(y) * size + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGB;
    // Given a null buffer, libpng only reports the size needed.
    png_alloc_size_t bytes = 0;
    if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, pixels.data(), 0, nullptr))
        return std::nullopt;
    std::string out(bytes, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &bytes, 0, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    out.resize(bytes);
    return out;
}
