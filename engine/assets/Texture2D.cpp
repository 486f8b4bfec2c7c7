/*
 * Keeps an RGBA8 picture whose pixels may be painted late, by a stored function. Deferred stores
 * that function, Painted runs it on first need and moves the result in, and Replace drops it in
 * favour of ready pixels. Opaque scans the alpha of a rectangle and remembers its answers, which
 * hold for one version and repeat setting.
 */
#include "engine/assets/Texture2D.h"

#include <algorithm>

#include "engine/platform/Debug.h"

namespace {
uint8_t ToByte(float v) {
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5, then 128. The clamp keeps the cast within a
    // byte.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

std::shared_ptr<Texture2D> Texture2D::Deferred(std::function<Texture2D()> paint, int knownWidth,
                                               int knownHeight) {
    auto tex = std::make_shared<Texture2D>();
    tex->pending_ = std::move(paint);
    // Both sides must be positive; 256 by 0 stores neither.
    if (knownWidth > 0 && knownHeight > 0) {
        tex->width_ = knownWidth;
        tex->height_ = knownHeight;
        tex->sizeKnown_ = true;
    }
    return tex;
}

Texture2D& Texture2D::Painted() const {
    auto* self = const_cast<Texture2D*>(this);
    if (pending_) {
        // Taken out first: the painter runs once even if it asks for this texture again.
        auto paint = std::move(pending_);
        // A moved-from std::function may still hold a target, so it is emptied explicitly.
        pending_ = nullptr;
        Texture2D made = paint();
        // The painter may return a deferred texture itself, so that one is painted before its size
        // and pixels are taken.
        Texture2D& m = made.Painted();
        if (sizeKnown_ && (m.width_ != width_ || m.height_ != height_))
            Debug::LogWarning("Texture2D " + name + ": painted " + std::to_string(m.width_) + " x " +
                              std::to_string(m.height_) + ", not the size told in advance");
        width_ = m.width_;
        height_ = m.height_;
        pixels_ = std::move(m.pixels_);
    }
    return *self;
}

void Texture2D::Replace(int w, int h, std::vector<uint8_t> rgba) {
    // Otherwise a later Painted call would overwrite the new pixels.
    pending_ = nullptr;
    width_ = w;
    height_ = h;
    pixels_ = std::move(rgba);
    ++version;
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return Color::clear();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Texture2D::Opaque(int x0, int y0, int x1, int y1) const {
    // An empty rectangle counts as opaque.
    if (x1 <= x0 || y1 <= y0) return true;
    for (const OpaqueAnswer& a : opaqueAnswers_)
        if (a.version == version && a.repeat == repeat && a.x0 == x0 && a.y0 == y0 && a.x1 == x1 &&
            a.y1 == y1)
            return a.opaque;
    // Answers are stored under the rectangle as asked, since clamping changes the coordinates
    // below.
    const int askedX0 = x0, askedY0 = y0, askedX1 = x1, askedY1 = y1;
    const std::vector<uint8_t>& px = pixels();
    const int w = width_, h = height_;
    bool opaque = w > 0 && h > 0 && px.size() >= static_cast<size_t>(w) * h * 4;
    if (opaque && !repeat) {
        // Past the edges a clamped sampler reads the edge's texels.
        x0 = std::clamp(x0, 0, w - 1);
        // With w = 64, columns 70 to 80 become 63 to 64, the last column alone.
        x1 = std::clamp(x1 - 1, 0, w - 1) + 1;
        y0 = std::clamp(y0, 0, h - 1);
        y1 = std::clamp(y1 - 1, 0, h - 1) + 1;
    }
    // Wrapped round, a span as wide as the picture reads all of it.
    auto wrap = [](int i, int n) { return ((i % n) + n) % n; };
    // With w = 64, a repeated span from -2 to 100 is cut to 64 columns, starting at column 62.
    const int cols = std::min(x1 - x0, w), rows = std::min(y1 - y0, h);
    for (int r = 0; opaque && r < rows; ++r) {
        const uint8_t* row = &px[static_cast<size_t>(wrap(y0 + r, h)) * w * 4];
        for (int c = 0; c < cols; ++c)
            if (row[static_cast<size_t>(wrap(x0 + c, w)) * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    const OpaqueAnswer answer{version, repeat, askedX0, askedY0, askedX1, askedY1, opaque};
    // After 32 answers, new ones overwrite the slots in turn.
    if (opaqueAnswers_.size() < 32)
        opaqueAnswers_.push_back(answer);
    else
        opaqueAnswers_[nextAnswer_++ % opaqueAnswers_.size()] = answer;
    return opaque;
}
