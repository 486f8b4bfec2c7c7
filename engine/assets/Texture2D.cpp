/*
 * Implements textures whose pixels may be made late. Deferred stores a painter, and Painted runs
 * it on first need and moves the result into the mutable members, which is how const accessors can
 * trigger it. Replace drops a waiting painter and installs new pixels directly.
 */
#include "engine/assets/Texture2D.h"

#include <algorithm>

#include "engine/platform/Debug.h"

namespace {
// Rounds to nearest after clamping, so 0.5 gives 127.5 + 0.5 = 128 and values outside 0 to 1
// cannot wrap.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

std::shared_ptr<Texture2D> Texture2D::Deferred(std::function<Texture2D()> paint, int knownWidth,
                                               int knownHeight) {
    auto tex = std::make_shared<Texture2D>();
    tex->pending_ = std::move(paint);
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
        // A moved-from std::function has an unspecified state, so it is emptied explicitly;
        // painted() relies on that.
        pending_ = nullptr;
        Texture2D made = paint();
        // The painter may itself return a deferred texture, which must be painted before its
        // pixels are moved out.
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
    pending_ = nullptr;
    width_ = w;
    height_ = h;
    pixels_ = std::move(rgba);
    ++version;
}

// Coordinates outside the picture are ignored. The version is not changed here, so callers bump it
// after their edits.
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
