#include "engine/render/OcclusionCull2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Whole pixels by column and row, [x0, x1) x [y0, y1), in the list's screen pixels.
struct Pixels {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Contains(const Pixels& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
    bool Overlaps(const Pixels& o) const { return o.x0 < x1 && x0 < o.x1 && o.y0 < y1 && y0 < o.y1; }
    Pixels Meet(const Pixels& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// A rasterizer snaps vertices to its sub-pixel grid, moving an edge by less than this.
constexpr float kSnap = 1.0f / 64;
// A quad covering fewer pixels than this is drawn whole rather than cut (each piece is a draw),
// and a cut must spare at least half as many pixels.
constexpr long long kCutArea = 32 * 1024;
constexpr size_t kMostPieces = 32;
// Opaque quads smaller than this hide too little to be worth the tests.
constexpr long long kLeastHole = 2048;
// A texture is read at its own size alone (no smaller level, no wider filtering) while it is
// magnified at least this much.
constexpr float kMostTexelsPerPixel = 0.5f;

int Floor(float v) {
    return static_cast<int>(std::floor(std::clamp(v, -1e7f, 1e7f)));
}
int Ceil(float v) {
    return static_cast<int>(std::ceil(std::clamp(v, -1e7f, 1e7f)));
}

// The columns (or rows) whose pixel centres a shape spanning [lo, hi] may cover.
void Reach(float lo, float hi, int& from, int& to) {
    from = Ceil(lo - 0.5f - kSnap);
    to = Floor(hi - 0.5f + kSnap) + 1;
}
// The columns (or rows) whose pixel centres lie inside (lo, hi) by more than a snap.
void Within(float lo, float hi, int& from, int& to) {
    from = Floor(lo + kSnap - 0.5f) + 1;
    to = Ceil(hi - kSnap - 0.5f);
}

// The scissor the GL renderer sets for a clip rectangle.
Pixels Scissor(const Rect& c) {
    return {Floor(c.x), Floor(c.y), Ceil(c.x + c.w), Ceil(c.y + c.h)};
}

struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void Take(Vector2 p, bool first) {
        if (first) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            return;
        }
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
};

// Triangles drawn together: a quad (two triangles a b c, a c d over an axis-aligned rectangle) or
// a lone triangle.
struct Unit {
    uint32_t first = 0, count = 0;  // in the list's indices
    Pixels reach;                   // the pixels it may touch, its clip applied
    bool known = true;              // false: a position that is not a number; kept, hides nothing
    bool drop = false;
    size_t firstPiece = 0, pieces = 0;  // cut: drawn under these scissors (0 pieces: whole)
};

bool Finite(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Whether the four corners a b c d (a and c opposite) make an axis-aligned rectangle.
bool Rectangle(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    if (a.x == c.x || a.y == c.y) return false;
    const bool bd = b.x == a.x && b.y == c.y && d.x == c.x && d.y == a.y;
    const bool db = d.x == a.x && d.y == c.y && b.x == c.x && b.y == a.y;
    return bd || db;
}

// The pixels an opaque quad surely overwrites with its own colour; empty when it may let some of
// what is under it through.
Pixels Hole(const DrawList2D& list, const DrawCmd2D& cmd, const uint32_t* idx, const Bounds& b) {
    const Vertex2D* v[4] = {&list.vertices[idx[0]], &list.vertices[idx[1]], &list.vertices[idx[2]],
                            &list.vertices[idx[5]]};
    Bounds uv;
    for (int i = 0; i < 4; ++i) {
        if (v[i]->color.a != 1.0f) return {};
        if (!std::isfinite(v[i]->uv.x) || !std::isfinite(v[i]->uv.y)) return {};
        uv.Take(v[i]->uv, i == 0);
    }
    if (const Texture2D* t = cmd.texture) {
        const int w = t->width(), h = t->height();
        if (w <= 0 || h <= 0) return {};
        const float texelsW = (uv.x1 - uv.x0) * static_cast<float>(w);
        const float texelsH = (uv.y1 - uv.y0) * static_cast<float>(h);
        // Bounds on how far a screen pixel steps through the texture, whichever way it is mapped.
        const float step = std::max(texelsW, texelsH) * 1.4143f / std::min(b.x1 - b.x0, b.y1 - b.y0);
        if (!(step <= kMostTexelsPerPixel)) return {};
        // Bilinear reads the two texels either side of each sample point.
        constexpr float kSlack = 1e-3f;
        const int cx0 = Floor(uv.x0 * static_cast<float>(w) - 0.5f - kSlack);
        const int cx1 = Floor(uv.x1 * static_cast<float>(w) - 0.5f + kSlack) + 2;
        const int cy0 = Floor(uv.y0 * static_cast<float>(h) - 0.5f - kSlack);
        const int cy1 = Floor(uv.y1 * static_cast<float>(h) - 0.5f + kSlack) + 2;
        if (!t->Opaque(cx0, cy0, cx1, cy1)) return {};
    }
    Pixels hole;
    Within(b.x0, b.x1, hole.x0, hole.x1);
    Within(b.y0, b.y1, hole.y0, hole.y1);
    if (cmd.clipped) hole = hole.Meet(Scissor(cmd.clip));
    return hole;
}

// `piece` less `hole` (which overlaps it): up to four pieces.
void Subtract(const Pixels& piece, const Pixels& hole, std::vector<Pixels>& into) {
    const Pixels m = piece.Meet(hole);
    if (piece.y0 < m.y0) into.push_back({piece.x0, piece.y0, piece.x1, m.y0});
    if (m.y1 < piece.y1) into.push_back({piece.x0, m.y1, piece.x1, piece.y1});
    if (piece.x0 < m.x0) into.push_back({piece.x0, m.y0, m.x0, m.y1});
    if (m.x1 < piece.x1) into.push_back({m.x1, m.y0, piece.x1, m.y1});
}

// The parts of `reach` outside every hole, when cutting it to them is worth the draws.
bool Cut(const Pixels& reach, const std::vector<Pixels>& holes, std::vector<Pixels>& pieces) {
    std::vector<Pixels> left{reach}, next;
    for (const Pixels& hole : holes) {
        if (!hole.Overlaps(reach)) continue;
        next.clear();
        for (const Pixels& p : left)
            if (p.Overlaps(hole))
                Subtract(p, hole, next);
            else
                next.push_back(p);
        left.swap(next);
        if (left.size() > kMostPieces) return false;
    }
    long long shown = 0;
    for (const Pixels& p : left) shown += p.Area();
    if (reach.Area() - shown < kCutArea / 2) return false;
    pieces.insert(pieces.end(), left.begin(), left.end());
    return true;
}

void AddHole(std::vector<Pixels>& holes, const Pixels& hole) {
    if (hole.Area() < kLeastHole) return;
    for (const Pixels& h : holes)
        if (h.Contains(hole)) return;
    std::erase_if(holes, [&](const Pixels& h) { return hole.Contains(h); });
    holes.push_back(hole);
}

// Appends triangles to `out`, in the last command when it draws the same way.
void Append(DrawList2D& out, const DrawCmd2D& like, bool clipped, const Rect& clip, const uint32_t* idx,
            uint32_t count) {
    if (out.commands.empty() || out.commands.back().kind != DrawCmd2D::Kind::Triangles ||
        out.commands.back().texture != like.texture || out.commands.back().clipped != clipped ||
        (clipped && !(out.commands.back().clip == clip))) {
        DrawCmd2D& c = out.commands.emplace_back();
        c.texture = like.texture;
        c.firstIndex = static_cast<uint32_t>(out.indices.size());
        c.clipped = clipped;
        c.clip = clipped ? clip : Rect{};
    }
    out.indices.insert(out.indices.end(), idx, idx + count);
    out.commands.back().indexCount += count;
}
}  // namespace

void OcclusionCull2D::Cull(const DrawList2D& in, DrawList2D& out) {
    out.Clear();
    out.vertices = in.vertices;
    // The units of each command, in order; text commands have none.
    std::vector<Unit> units;
    std::vector<size_t> firstUnit(in.commands.size() + 1, 0);
    std::vector<Pixels> holeOf;  // by unit
    for (size_t ci = 0; ci < in.commands.size(); ++ci) {
        firstUnit[ci] = units.size();
        const DrawCmd2D& cmd = in.commands[ci];
        if (cmd.kind != DrawCmd2D::Kind::Triangles ||
            cmd.firstIndex + static_cast<uint64_t>(cmd.indexCount) > in.indices.size())
            continue;
        const uint32_t end = cmd.firstIndex + cmd.indexCount;
        for (uint32_t i = cmd.firstIndex; i + 3 <= end;) {
            const uint32_t* idx = &in.indices[i];
            bool inRange = true;
            for (uint32_t k = 0; k < std::min<uint32_t>(6, end - i); ++k)
                inRange = inRange && idx[k] < in.vertices.size();
            if (!inRange) {
                // The GL renderer would read past the vertices too; leave such triangles as they are.
                Unit u;
                u.first = i;
                u.count = 3;
                u.known = false;
                units.push_back(u);
                holeOf.emplace_back();
                i += 3;
                continue;
            }
            const bool quad = i + 6 <= end && idx[3] == idx[0] && idx[4] == idx[2] &&
                              Rectangle(in.vertices[idx[0]].pos, in.vertices[idx[1]].pos,
                                        in.vertices[idx[2]].pos, in.vertices[idx[5]].pos);
            Unit u;
            u.first = i;
            u.count = quad ? 6u : 3u;
            Bounds b;
            for (uint32_t k = 0; k < u.count; ++k) {
                const Vector2 p = in.vertices[idx[k]].pos;
                u.known = u.known && Finite(p);
                b.Take(p, k == 0);
            }
            Reach(b.x0, b.x1, u.reach.x0, u.reach.x1);
            Reach(b.y0, b.y1, u.reach.y0, u.reach.y1);
            if (cmd.clipped) u.reach = u.reach.Meet(Scissor(cmd.clip));
            holeOf.push_back(quad && u.known ? Hole(in, cmd, idx, b) : Pixels{});
            units.push_back(u);
            i += u.count;
        }
    }
    firstUnit[in.commands.size()] = units.size();

    // From the top down: what each unit shows, given the holes of those drawn after it.
    std::vector<Pixels> holes, pieces;
    for (size_t ui = units.size(); ui-- > 0;) {
        Unit& u = units[ui];
        if (!u.known) continue;
        if (u.reach.Empty()) {
            u.drop = true;
            continue;
        }
        for (const Pixels& h : holes)
            if (h.Contains(u.reach)) {
                u.drop = true;
                break;
            }
        if (!u.drop && u.reach.Area() >= kCutArea) {
            const size_t at = pieces.size();
            if (Cut(u.reach, holes, pieces)) {
                u.firstPiece = at;
                u.pieces = pieces.size() - at;
            }
        }
        AddHole(holes, holeOf[ui]);
    }

    for (size_t ci = 0; ci < in.commands.size(); ++ci) {
        const DrawCmd2D& cmd = in.commands[ci];
        if (cmd.kind == DrawCmd2D::Kind::Text) {
            out.commands.push_back(cmd);
            continue;
        }
        for (size_t ui = firstUnit[ci]; ui < firstUnit[ci + 1]; ++ui) {
            const Unit& u = units[ui];
            if (u.drop) continue;
            const uint32_t* idx = &in.indices[u.first];
            if (u.pieces == 0) {
                Append(out, cmd, cmd.clipped, cmd.clip, idx, u.count);
                continue;
            }
            for (size_t p = u.firstPiece; p < u.firstPiece + u.pieces; ++p) {
                const Pixels& s = pieces[p];
                const Rect scissor{static_cast<float>(s.x0), static_cast<float>(s.y0),
                                   static_cast<float>(s.x1 - s.x0), static_cast<float>(s.y1 - s.y0)};
                Append(out, cmd, true, scissor, idx, u.count);
            }
        }
    }
}
