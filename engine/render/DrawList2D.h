#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/math/Vector.h"

// What the UI hands the renderer each frame: textured triangles and text runs in screen pixels
// (origin bottom-left, y up), in painter's order. The GL renderer batches consecutive triangles
// that share a texture and clip; the null renderer ignores the list.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool operator==(const Rect&) const = default;
};

struct Vertex2D {
    Vector2 pos;  // screen pixels
    Vector2 uv;   // 0..1, origin top-left of the texture
    Color color;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextRun {
    std::string text;     // UTF-8; with richText, <color=#RRGGBB[AA]>..</color>, <b>, <size=N> tags
    float fontSize = 32;  // pixels on screen
    Rect box;             // layout box in screen pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color color;
    bool richText = true;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1.0f;
};

struct DrawCmd2D {
    enum class Kind { Triangles, Text } kind = Kind::Triangles;
    const Texture2D* texture = nullptr;  // null: plain white
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    TextRun text;
    bool clipped = false;
    Rect clip;  // scissor rectangle in screen pixels when clipped
};

class DrawList2D {
public:
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCmd2D> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    void PushClip(const Rect& r) {
        clipStack_.push_back(clipStack_.empty() ? r : Intersect(clipStack_.back(), r));
    }
    void PopClip() {
        if (!clipStack_.empty()) clipStack_.pop_back();
    }

    // Appends triangles (indices relative to the given vertices).
    void AddTriangles(const Texture2D* tex, const std::vector<Vertex2D>& v,
                      const std::vector<uint32_t>& idx) {
        uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), v.begin(), v.end());
        const bool clipped = !clipStack_.empty();
        const Rect clip = clipped ? clipStack_.back() : Rect{};
        if (commands.empty() || commands.back().kind != DrawCmd2D::Kind::Triangles ||
            commands.back().texture != tex || commands.back().clipped != clipped ||
            !(commands.back().clip == clip)) {
            DrawCmd2D& c = commands.emplace_back();
            c.texture = tex;
            c.firstIndex = static_cast<uint32_t>(indices.size());
            c.clipped = clipped;
            c.clip = clip;
        }
        const size_t at = indices.size();
        indices.insert(indices.end(), idx.begin(), idx.end());
        for (size_t i = at; i < indices.size(); ++i) indices[i] += base;
        commands.back().indexCount += static_cast<uint32_t>(idx.size());
    }
    // An axis-aligned quad; uv rectangle given as (u0, v0) top-left to (u1, v1) bottom-right.
    void AddQuad(const Texture2D* tex, const Rect& r, Color c, Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1}) {
        AddTriangles(tex,
                     {{{r.x, r.y}, {uv0.x, uv1.y}, c},
                      {{r.x + r.w, r.y}, {uv1.x, uv1.y}, c},
                      {{r.x + r.w, r.y + r.h}, {uv1.x, uv0.y}, c},
                      {{r.x, r.y + r.h}, {uv0.x, uv0.y}, c}},
                     {0, 1, 2, 0, 2, 3});
    }
    void AddText(const TextRun& run) {
        DrawCmd2D c;
        c.kind = DrawCmd2D::Kind::Text;
        c.text = run;
        c.clipped = !clipStack_.empty();
        if (c.clipped) c.clip = clipStack_.back();
        commands.push_back(std::move(c));
    }

private:
    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    std::vector<Rect> clipStack_;
};
