/*
 * Turns a sprite and a rectangle into textured triangles for the simple, sliced, tiled and filled
 * image types. Populate is the way in: it has BuildMesh regenerate the mesh when the look,
 * rectangle or pivot has changed, then appends the mesh and transforms and colours the appended
 * vertices. BuildMesh picks the shape function, and these write through LocalMesh into the vectors
 * kept in mesh_. Because the mesh stays in local space, moving or fading an image doesn't rebuild
 * it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace {
// Texture coordinates of a rectangle: (u0, v0) at its lower-left, (u1, v1) at its upper-right.
struct UVRect {
    // The defaults show the whole texture. v is 1 at the bottom because it grows downwards while
    // the rectangle's y grows upwards.
    float u0 = 0, v0 = 1, u1 = 1, v1 = 0;
    Vector2 At(float s, float t) const { return {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}; }
};

UVRect SpriteUV(const Sprite& s) {
    const Texture2D* tex = s.texture;
    // Without a usable texture or size the whole-texture default is returned, which also avoids
    // dividing by zero.
    if (!tex || tex->width() <= 0 || tex->height() <= 0 || s.w <= 0 || s.h <= 0) return {};
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    // A 64x32 sprite at (0, 32) in a 128x128 texture gets u from 0 to 0.5 and v from 0.5 at its
    // bottom to 0.25 at its top.
    return {s.x / tw, (s.y + s.h) / th, (s.x + s.w) / tw, s.y / th};
}

// Geometry in the rectangle's own space, moved to the screen when appended.
class LocalMesh {
public:
    // Writes straight into the caller's vectors, which must outlive this object. Clearing them
    // drops the old mesh but keeps their capacity for the next build.
    LocalMesh(std::vector<Vertex2D>& verts, std::vector<uint32_t>& idx) : verts_(verts), idx_(idx) {
        verts_.clear();
        idx_.clear();
    }
    // An axis-aligned patch (x0, y0)-(x1, y1) showing the uv rectangle uv.
    void Quad(float x0, float y0, float x1, float y1, const UVRect& uv) {
        // Callers rely on empty patches being dropped, as a sliced sprite with a zero border
        // produces them.
        if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
        // Indices are relative to the whole mesh, so each patch starts from the vertices already
        // there.
        uint32_t b = static_cast<uint32_t>(verts_.size());
        verts_.push_back({{x0, y0}, uv.At(0, 0), {}});
        verts_.push_back({{x1, y0}, uv.At(1, 0), {}});
        verts_.push_back({{x1, y1}, uv.At(1, 1), {}});
        verts_.push_back({{x0, y1}, uv.At(0, 1), {}});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx_.push_back(b + i);
    }
    // A triangle fan around points[0].
    void Fan(const std::vector<Vertex2D>& points) {
        if (points.size() < 3) return;
        uint32_t b = static_cast<uint32_t>(verts_.size());
        verts_.insert(verts_.end(), points.begin(), points.end());
        // Five points give three triangles, all sharing the first point.
        for (uint32_t i = 1; i + 1 < points.size(); ++i) {
            idx_.push_back(b);
            idx_.push_back(b + i);
            idx_.push_back(b + i + 1);
        }
    }

private:
    std::vector<Vertex2D>& verts_;
    std::vector<uint32_t>& idx_;
};

// Shrinks r along one axis to the sprite's aspect, keeping the pivot's share of the slack.
Rect FitAspect(Rect r, const Sprite& s, Vector2 pivot) {
    if (s.w <= 0 || s.h <= 0 || r.w <= 0 || r.h <= 0) return r;
    float aspect = s.w / s.h;
    // A square sprite in a 200x100 rectangle becomes 100 wide, and a pivot of 0.5 moves its left
    // edge in by 50.
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        r.x += (r.w - w) * pivot.x;
        r.w = w;
    } else {
        float h = r.w / aspect;
        r.y += (r.h - h) * pivot.y;
        r.h = h;
    }
    return r;
}

void Sliced(LocalMesh& mesh, Rect r, const Sprite& s, const UVRect& uv, bool fillCenter) {
    float l = s.borderL, b = s.borderB, rt = s.borderR, t = s.borderT;
    // Borders wider than the rectangle shrink together, as a button drawn smaller than its frame.
    if (l + rt > r.w && l + rt > 0) {
        // Left and right borders of 30 each in a width of 40 become 20 each. The middle column is
        // then empty.
        float k = r.w / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > r.h && b + t > 0) {
        float k = r.h / (b + t);
        b *= k;
        t *= k;
    }
    float sw = s.w > 0 ? s.w : 1, sh = s.h > 0 ? s.h : 1;
    float xs[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
    float ys[4] = {r.y, r.y + b, r.y + r.h - t, r.y + r.h};
    // The texture is cut at the unshrunk borders, so a squeezed border still shows all of its
    // pixels.
    float ss[4] = {0, s.borderL / sw, 1 - s.borderR / sw, 1};
    float ts[4] = {0, s.borderB / sh, 1 - s.borderT / sh, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // The centre patch alone is optional; the eight around it form the frame.
            if (i == 1 && j == 1 && !fillCenter) continue;
            Vector2 a = uv.At(ss[i], ts[j]), c = uv.At(ss[i + 1], ts[j + 1]);
            mesh.Quad(xs[i], ys[j], xs[i + 1], ys[j + 1], {a.x, a.y, c.x, c.y});
        }
    }
}

// The sprite's size must be positive, or the loops would not advance; BuildMesh checks this before
// calling.
void Tiled(LocalMesh& mesh, Rect r, const Sprite& s, const UVRect& uv) {
    float tw = s.w, th = s.h;
    // Too many tiles would flood the draw list; grow the tile instead.
    constexpr float kMaxTiles = 4096;
    float count = std::ceil(r.w / tw) * std::ceil(r.h / th);
    if (count > kMaxTiles) {
        // The root spreads the growth over both axes: 128 by 128 tiles are four times the limit,
        // so k is 2 and 64 by 64 remain.
        float k = std::sqrt(count / kMaxTiles);
        tw *= k;
        th *= k;
    }
    // The small margin stops accumulated rounding from adding a sliver of a tile at the far edge.
    for (float y = r.y; y < r.y + r.h - 1e-4f; y += th) {
        float y1 = std::min(y + th, r.y + r.h);
        for (float x = r.x; x < r.x + r.w - 1e-4f; x += tw) {
            float x1 = std::min(x + tw, r.x + r.w);
            // A tile cut off by the edge shows only the matching part of the sprite: a width of
            // 250 with tiles of 100 ends in the left half of one.
            Vector2 c = uv.At((x1 - x) / tw, (y1 - y) / th);
            mesh.Quad(x, y, x1, y1, {uv.u0, uv.v0, c.x, c.y});
        }
    }
}

// Point where a ray from p at `degrees` leaves the unit square (p inside or on its edge).
Vector2 ExitUnitSquare(Vector2 p, float degrees) {
    float rad = degrees * Mathf::Deg2Rad;
    float dx = std::cos(rad), dy = std::sin(rad);
    // The cosine of 90 degrees comes out as a tiny nonzero number. For a ray running up the left
    // edge from (0, 0) it would look like an exit through that edge at distance 0.
    if (std::fabs(dx) < 1e-6f) dx = 0;
    if (std::fabs(dy) < 1e-6f) dy = 0;
    // The nearest wall in the ray's direction wins, so the distance starts out larger than any
    // crossing.
    float t = 1e9f;
    if (dx > 0) t = std::min(t, (1 - p.x) / dx);
    if (dx < 0) t = std::min(t, -p.x / dx);
    if (dy > 0) t = std::min(t, (1 - p.y) / dy);
    if (dy < 0) t = std::min(t, -p.y / dy);
    return {Mathf::Clamp01(p.x + dx * t), Mathf::Clamp01(p.y + dy * t)};
}

// The filled part of a radial sweep as a fan in the unit square. The sweep turns about a corner
// (90), an edge's midpoint (180) or the centre (360); clockwise runs towards smaller angles.
std::vector<Vector2> RadialFan(Image::FillMethod method, int origin, bool clockwise, float amount) {
    Vector2 centre;
    float bisector, span;
    origin = std::clamp(origin, 0, 3);
    if (method == Image::FillMethod::Radial90) {
        const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float bis[4] = {45, -45, -135, 135};
        centre = corners[origin];
        bisector = bis[origin];
        span = 90;
    } else if (method == Image::FillMethod::Radial180) {
        const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float bis[4] = {90, 0, -90, 180};
        centre = mids[origin];
        bisector = bis[origin];
        span = 180;
    } else {
        // The sweep starts pointing at the origin edge; the bisector points away from it.
        const float start[4] = {-90, 0, 90, 180};
        centre = {0.5f, 0.5f};
        bisector = start[origin] + 180;
        span = 360;
    }
    float dir = clockwise ? -1.0f : 1.0f;
    // The sweep starts half a span before the bisector. For Radial90 at origin 0, clockwise, that
    // is 90 degrees; an amount of 0.5 ends at 45 and gives the triangle (0, 0), (0, 1), (1, 1).
    float from = bisector - dir * span * 0.5f;
    float sweep = span * amount;

    std::vector<Vector2> fan{centre, ExitUnitSquare(centre, from)};
    std::vector<std::pair<float, Vector2>> inner;
    for (Vector2 c : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        Vector2 d = c - centre;
        // In a Radial90 the centre is itself a corner and has no direction.
        if (d.magnitude() < 1e-6f) continue;
        // Angle from the start of the sweep, measured in its direction. fmod keeps the sign, so
        // negative results are brought into 0 to 360.
        float along = std::fmod((std::atan2(d.y, d.x) * Mathf::Rad2Deg - from) * dir, 360.0f);
        if (along < 0) along += 360.0f;
        // Corners strictly inside the sweep must be fan points, or the fan would cut across them.
        // Those at either end are already covered by the exit points.
        if (along > 1e-3f && along < sweep - 1e-3f) inner.push_back({along, c});
    }
    // Fan triangles join neighbouring points, so the corners must come in sweep order.
    std::sort(inner.begin(), inner.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [along, c] : inner) fan.push_back(c);
    fan.push_back(ExitUnitSquare(centre, from + dir * sweep));
    return fan;
}

void Filled(LocalMesh& mesh, Rect r, const UVRect& uv, const Image& img) {
    float f = Mathf::Clamp01(img.fillAmount());
    // Leaves the mesh empty, and Populate then appends nothing.
    if (f <= 0) return;
    // Takes shares of the rectangle and cuts the texture at the same shares, so the fill uncovers
    // the picture instead of squeezing it. An amount of 0.25 from the right shows shares 0.75 to
    // 1.
    auto part = [&](float s0, float t0, float s1, float t1) {
        Vector2 a = uv.At(s0, t0), c = uv.At(s1, t1);
        mesh.Quad(r.x + r.w * s0, r.y + r.h * t0, r.x + r.w * s1, r.y + r.h * t1, {a.x, a.y, c.x, c.y});
    };
    switch (img.fillMethod()) {
        case Image::FillMethod::Horizontal:
            if (img.fillOrigin() == Image::Right)
                part(1 - f, 0, 1, 1);
            else
                part(0, 0, f, 1);
            return;
        case Image::FillMethod::Vertical:
            if (img.fillOrigin() == Image::Top)
                part(0, 1 - f, 1, 1);
            else
                part(0, 0, 1, f);
            return;
        default:
            break;
    }
    // The fan is computed in the unit square and stretched to the rectangle, so sweep angles
    // stretch along with it in a rectangle that isn't square.
    std::vector<Vertex2D> fan;
    for (Vector2 p : RadialFan(img.fillMethod(), img.fillOrigin(), img.fillClockwise(), f))
        fan.push_back({{r.x + r.w * p.x, r.y + r.h * p.y}, uv.At(p.x, p.y), {}});
    mesh.Fan(fan);
}
}  // namespace

void Image::SetSprite(const Sprite& s) {
    const Sprite& o = sprite_;
    // Setting an equal sprite again returns early and so keeps the mesh and avoids another layout.
    if (s.texture == o.texture && s.x == o.x && s.y == o.y && s.w == o.w && s.h == o.h &&
        s.borderL == o.borderL && s.borderB == o.borderB && s.borderR == o.borderR &&
        s.borderT == o.borderT && s.name == o.name)
        return;
    sprite_ = s;
    LookChanged();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !hasSprite()) return;
    Vector2 s = PreferredSize();
    rt->SetSizeWithCurrentAnchors(0, s.x);
    rt->SetSizeWithCurrentAnchors(1, s.y);
}

Vector2 Image::PreferredSize() const {
    if (!hasSprite()) return {};
    // A sprite without a size of its own counts as the whole texture.
    if (sprite_.w > 0 && sprite_.h > 0) return {sprite_.w, sprite_.h};
    return {static_cast<float>(sprite_.texture->width()), static_cast<float>(sprite_.texture->height())};
}

void Image::Populate(DrawList2D& list, const Rect& rect, const Affine2D& toScreen, float alpha) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = DrawColor(alpha);
    // A fully transparent image appends nothing, and its kept mesh is left as it was.
    if (c.a <= 0) return;
    // The pivot is compared because FitAspect places the shrunken picture by it.
    if (!mesh_.valid || mesh_.look != lookVersion() || !(mesh_.rect == rect) ||
        !(mesh_.pivot == rt->pivot())) {
        BuildMesh(rect, rt->pivot());
        mesh_.valid = true;
        mesh_.look = lookVersion();
        mesh_.rect = rect;
        mesh_.pivot = rt->pivot();
    }
    if (mesh_.idx.empty()) return;
    // The mesh goes in as it is and is placed and coloured where it landed.
    const size_t first = list.vertices.size();
    list.AddTriangles(sprite_.texture, mesh_.verts, mesh_.idx);
    // Starts at the first appended vertex, as the list may already hold other graphics that are in
    // screen space.
    for (size_t i = first; i < list.vertices.size(); ++i) {
        Vertex2D& v = list.vertices[i];
        v.pos = toScreen.Apply(v.pos);
        v.color = c;
    }
}

void Image::BuildMesh(const Rect& rect, Vector2 pivot) const {
    Rect r = rect;
    UVRect uv = SpriteUV(sprite_);
    // The sprite's shape without its name (no string to copy).
    Sprite shape;
    shape.texture = sprite_.texture;
    shape.x = sprite_.x;
    shape.y = sprite_.y;
    shape.w = sprite_.w;
    shape.h = sprite_.h;
    shape.borderL = sprite_.borderL;
    shape.borderB = sprite_.borderB;
    shape.borderR = sprite_.borderR;
    shape.borderT = sprite_.borderT;
    // Matches SpriteUV, which shows the whole texture in this case, so aspect and tile size come
    // from the texture too.
    if (shape.w <= 0 || shape.h <= 0) {
        Vector2 s = PreferredSize();
        shape.w = s.x;
        shape.h = s.y;
    }
    LocalMesh mesh(mesh_.verts, mesh_.idx);
    // Without a sprite there are no borders or tiles to use, so those types become a plain quad; a
    // fill still works as a bar of plain colour.
    switch (hasSprite() ? type_ : (type_ == Type::Filled ? Type::Filled : Type::Simple)) {
        case Type::Simple:
            if (preserveAspect_ && hasSprite()) r = FitAspect(r, shape, pivot);
            mesh.Quad(r.x, r.y, r.x + r.w, r.y + r.h, uv);
            break;
        case Type::Sliced:
            Sliced(mesh, r, shape, uv, fillCenter_);
            break;
        case Type::Tiled:
            if (shape.w > 0 && shape.h > 0) Tiled(mesh, r, shape, uv);
            break;
        case Type::Filled:
            if (preserveAspect_ && hasSprite()) r = FitAspect(r, shape, pivot);
            Filled(mesh, r, uv, *this);
            break;
    }
}
