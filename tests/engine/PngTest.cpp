/*
 * Round-trips a generated picture through the PNG encoder and decoder and compares it byte for
 * byte, then feeds the decoder input that must yield a null pointer: nothing, four stray letters,
 * half a file, a changed byte and a null address.
 */
#include <gtest/gtest.h>

#include "engine/assets/Png.h"
#include "engine/platform/Debug.h"

namespace {
// Both sides must be at least 2, since the ramps divide by w - 1 and h - 1. Red reaches exactly
// 255 in the last column and green in the last row. Alpha alternates like a chessboard, 40 at
// (0,0) and 255 at (1,0).
Texture2D Gradient(int w, int h) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = static_cast<uint8_t>((x * 7 + y * 13) & 255);
            p[3] = static_cast<uint8_t>((x + y) & 1 ? 255 : 40);  // alpha survives exactly
        }
    return t;
}
}  // namespace

TEST(Png, EncodesAndDecodesRgbaExactly) {
    Texture2D src = Gradient(37, 19);
    std::vector<uint8_t> bytes = Png::Encode(src);
    ASSERT_FALSE(bytes.empty());
    auto back = Png::Decode(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 37);
    EXPECT_EQ(back->height(), 19);
    EXPECT_EQ(back->pixels(), src.pixels());
}

TEST(Png, BadBytesGiveNothingAndNeverCrash) {
    Debug::SetEcho(false);
    std::vector<uint8_t> good = Png::Encode(Gradient(16, 16));
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> flipped = good;
    flipped[40] ^= 0xFF;  // inside the image header: its checksum no longer matches
    for (const auto& bytes :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{'n', 'o', 'p', 'e'}, truncated, flipped})
        EXPECT_EQ(Png::Decode(bytes), nullptr);
    EXPECT_EQ(Png::Decode(nullptr, 100), nullptr);
    Debug::SetEcho(true);
}
