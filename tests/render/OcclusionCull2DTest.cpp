/*
 * Checks the pass that drops or cuts overlay triangles hidden by opaque quads drawn later. Draw
 * lists are filled in painter's order, run through the cull into a second list, and the commands
 * that come out are compared with those that went in. A table of small cases pins down what counts
 * as hiding, a pixel count proves that cut pieces fit together, and a dialog rendered both ways
 * must match exactly. Texture opacity is tested by itself because the cull depends on which texels
 * a filtered sample can touch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/GLRenderer.h"
#include "engine/render/OcclusionCull2D.h"
#include "engine/render/Overlay2D.h"
#include "tests/render/WindowFixture.h"

namespace {
// What became of the quad drawn with the `under` texture.
enum class Fate { Dropped, Whole, Cut };

const char* Name(Fate f) {
    return f == Fate::Dropped ? "dropped" : f == Fate::Whole ? "whole" : "cut";
}

struct Pictures {
    Texture2D under{2, 2};
    Texture2D opaque{8, 8};
    Texture2D clearCorners{8, 8};  // texels (0, 0) and (7, 7) clear, the rest opaque
    Pictures() {
        // Without smaller levels, the texels that decide opacity are those of the full picture.
        // The pixels are set before the first opacity query, so no new version is needed.
        under.mipmaps = opaque.mipmaps = clearCorners.mipmaps = false;
        clearCorners.SetPixel(0, 0, Color::clear());
        clearCorners.SetPixel(7, 7, Color::clear());
    }
};

const Rect kBig{0, 0, 400, 400};
const Color kSolid{0.2f, 0.3f, 0.4f, 1};

// Finds the quad by its texture, so nothing else in the list may use that one. Whole means a
// single command with the same scissor and index count as before; several commands, or one with
// another scissor, count as cut.
Fate FateOfUnder(const DrawList2D& out, const Texture2D* under, const DrawCmd2D& drawn) {
    std::vector<const DrawCmd2D*> found;
    for (const DrawCmd2D& c : out.commands)
        if (c.kind == DrawCmd2D::Kind::Triangles && c.texture == under) found.push_back(&c);
    if (found.empty()) return Fate::Dropped;
    if (found.size() == 1 && found[0]->clipped == drawn.clipped && found[0]->clip == drawn.clip &&
        found[0]->indexCount == drawn.indexCount)
        return Fate::Whole;
    return Fate::Cut;
}

// A quad as two triangles over any four corners.
void AddCorners(DrawList2D& list, const Texture2D* tex, std::initializer_list<Vector2> at, Color c) {
    // The two triangles share the diagonal from the first corner to the third, so the corners have
    // to be given in order round the shape.
    std::vector<Vertex2D> v;
    for (Vector2 p : at) v.push_back({p, {0.5f, 0.5f}, c});
    list.AddTriangles(tex, v, {0, 1, 2, 0, 2, 3});
}
}  // namespace

// A triangle that shows is never left out: under a translucent, clipped, turned, minified or
// partly clear quad, partly outside it, or drawn after it; and what an opaque quad does hide goes.
TEST(OcclusionCull2DTest, LeavesOutOnlyWhatALaterOpaqueQuadHides) {
    Pictures p;
    using Draw = std::function<void(DrawList2D&)>;
    // The rectangle is copied into the draw because the draw runs later, in the loop over the
    // cases, when the argument is gone.
    auto under = [&](const Rect& r) {
        return [&p, r](DrawList2D& l) { l.AddQuad(&p.under, r, Color::white()); };
    };
    auto solid = [](const Rect& r, Color c = kSolid) {
        return [r, c](DrawList2D& l) { l.AddQuad(nullptr, r, c); };
    };
    // The tint is opaque white, which leaves the texture to decide whether the quad hides
    // anything.
    auto textured = [](const Texture2D* t, Vector2 uv0, Vector2 uv1) {
        return [t, uv0, uv1](DrawList2D& l) { l.AddQuad(t, kBig, Color::white(), uv0, uv1); };
    };
    auto clipped = [](const Rect& clip, Draw d) {
        return [clip, d](DrawList2D& l) {
            l.PushClip(clip);
            d(l);
            l.PopClip();
        };
    };
    // Covers 100 to 200 both ways, well inside kBig, so in the cases that use it the outcome rests
    // on the other quad.
    const Draw small = under({100, 100, 100, 100});
    // On the 8-texel picture, a uv of 1/8 is texel position 1.0, where the filter blends texels 0
    // and 1 and so touches the clear corner; 3/8 blends 2 and 3. At the far end 7/8 blends 6 and
    // 7, while 6/8 stops at 5 and 6. A uv of 100 over 400 pixels packs two texels into each pixel,
    // and such a quad is not relied on to hide anything.
    struct Case {
        const char* name;
        std::vector<Draw> draws;  // in painter's order
        Fate fate;
    } cases[] = {
        {"wholly under a later opaque quad", {small, solid(kBig)}, Fate::Dropped},
        {"drawn after the opaque quad", {solid(kBig), small}, Fate::Whole},
        {"under a colour of alpha 0.99", {small, solid(kBig, {1, 1, 1, 0.99f})}, Fate::Whole},
        {"under a texture with clear texels in it",
         {small, textured(&p.clearCorners, {0, 0}, {1, 1})},
         Fate::Whole},
        {"under a texture whose clear texel is just below its uv, in the filter's reach",
         {small, textured(&p.clearCorners, {1.0f / 8, 1.0f / 8}, {0.5f, 0.5f})},
         Fate::Whole},
        {"under a texture whose clear texel is just above its uv, in the filter's reach",
         {small, textured(&p.clearCorners, {0.5f, 0.5f}, {7.0f / 8, 7.0f / 8})},
         Fate::Whole},
        {"under a texture whose clear texels are out of the filter's reach",
         {small, textured(&p.clearCorners, {3.0f / 8, 3.0f / 8}, {6.0f / 8, 6.0f / 8})},
         Fate::Dropped},
        {"under an opaque texture drawn smaller than it is",
         {small, textured(&p.opaque, {0, 0}, {100, 100})},
         Fate::Whole},
        {"partly outside the opaque quad", {under({350, 350, 100, 100}), solid(kBig)}, Fate::Whole},
        {"big and partly outside: cut to what shows", {under({0, 0, 800, 800}), solid(kBig)}, Fate::Cut},
        {"the opaque quad clipped away from it", {small, clipped({0, 0, 50, 50}, solid(kBig))}, Fate::Whole},
        {"clipped to the part the opaque quad covers",
         {clipped({350, 350, 40, 40}, under({350, 350, 100, 100})), solid(kBig)},
         Fate::Dropped},
        {"under a turned opaque quad",
         {small,
          [](DrawList2D& l) {
              // This diamond reaches 400 from its centre at (200, 200) and does cover the small
              // quad, yet a turned quad is not used to hide things, so the quad stays.
              AddCorners(l, nullptr, {{200, -200}, {600, 200}, {200, 600}, {-200, 200}}, kSolid);
          }},
         Fate::Whole},
        {"under text",
         {small,
          [](DrawList2D& l) {
              // Text fills its box with glyphs and gaps, so even a box as big as kBig hides
              // nothing.
              TextRun t;
              t.text = "Battle Pass";
              t.box = kBig;
              l.AddText(t);
          }},
         Fate::Whole},
        // Columns 390 to 399: the last one's centre (399.5) lies inside an edge at 399.6, not at 399.4.
        {"under an edge just past the last pixel centre",
         {under({390, 100, 10, 10}), solid({0, 0, 399.6f, 400})},
         Fate::Dropped},
        {"under an edge just short of the last pixel centre",
         {under({390, 100, 10, 10}), solid({0, 0, 399.4f, 400})},
         Fate::Whole},
        {"under an edge through the last pixel centre",
         {under({390, 100, 10, 10}), solid({0, 0, 399.5f, 400})},
         Fate::Whole},
    };
    for (const Case& c : cases) {
        DrawList2D in, out;
        for (const Draw& d : c.draws) d(in);
        // Points into the input list, which must therefore stay unchanged until the fates have
        // been compared.
        const DrawCmd2D* drawn = nullptr;
        for (const DrawCmd2D& cmd : in.commands)
            if (cmd.texture == &p.under && cmd.kind == DrawCmd2D::Kind::Triangles) drawn = &cmd;
        ASSERT_NE(drawn, nullptr) << c.name;
        OcclusionCull2D::Cull(in, out);
        const Fate fate = FateOfUnder(out, &p.under, *drawn);
        EXPECT_EQ(fate, c.fate) << c.name << ": " << Name(fate) << ", not " << Name(c.fate);
    }
}

// A cut quad is drawn under scissors that together hold every pixel it shows outside the opaque
// quad, and none inside it.
TEST(OcclusionCull2DTest, ACutQuadsPiecesCoverWhatShowsExactly) {
    Texture2D under{2, 2};
    DrawList2D in, out;
    // Starts at the origin and is 600 by 500, the size of the counting grid below.
    in.AddQuad(&under, {0, 0, 600, 500}, Color::white());
    // Spans x 100.25 to 400.25 and y 50 to 350.5. Column 400 has its centre at 400.5, outside; row
    // 350 has its centre right on the edge, which does not count as covered.
    in.AddQuad(nullptr, {100.25f, 50, 300, 300.5f}, kSolid);
    OcclusionCull2D::Cull(in, out);
    // The opaque quad surely covers columns 100..399 (centres 100.5..399.5) and rows 50..349.
    std::vector<int> drawn(600 * 500, 0);
    for (const DrawCmd2D& c : out.commands) {
        if (c.texture != &under) continue;
        // A piece without a scissor would draw the whole quad again.
        ASSERT_TRUE(c.clipped);
        for (int y = static_cast<int>(c.clip.y); y < static_cast<int>(c.clip.y + c.clip.h); ++y)
            for (int x = static_cast<int>(c.clip.x); x < static_cast<int>(c.clip.x + c.clip.w); ++x)
                ++drawn[static_cast<size_t>(y) * 600 + x];
    }
    int wrong = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 600; ++x) {
            const bool hidden = x >= 100 && x < 400 && y >= 50 && y < 350;
            // Outside the opaque quad the count has to be exactly 1: a 0 is a hole, and a 2 means
            // overlapping pieces, which would blend a translucent picture twice.
            wrong += drawn[static_cast<size_t>(y) * 600 + x] != (hidden ? 0 : 1);
        }
    EXPECT_EQ(wrong, 0);
}

TEST(OcclusionCull2DTest, TexturesReadPastTheirEdgesAsTheSamplerDoes) {
    Texture2D t{4, 4};
    t.SetPixel(0, 1, Color::clear());
    // The arguments are a first and a past-the-end column and row, so this range starts at column
    // 1 and misses the clear texel in column 0.
    EXPECT_TRUE(t.Opaque(1, 0, 4, 4));
    EXPECT_FALSE(t.Opaque(0, 0, 4, 4));
    t.repeat = true;
    // Columns 3 and 4 of row 1; 4 wraps to 0, the clear one. Row 2, asked for next, has no clear
    // texel. Switching repeat takes effect without a new version.
    EXPECT_FALSE(t.Opaque(3, 1, 5, 2)) << "column 4 wraps round to column 0";
    EXPECT_TRUE(t.Opaque(3, 2, 5, 3));
    t.repeat = false;
    EXPECT_TRUE(t.Opaque(3, 1, 7, 2)) << "clamped, columns past the right edge read column 3";
    EXPECT_FALSE(t.Opaque(-3, 1, 1, 2)) << "clamped, columns past the left edge read column 0";
    t.SetPixel(0, 1, Color::white());
    // The answer is remembered per version, so code that edits pixels has to raise the version
    // before the cull can take the edit into account.
    EXPECT_FALSE(t.Opaque(-3, 1, 1, 2)) << "an edit without a new version is not seen";
    ++t.version;
    EXPECT_TRUE(t.Opaque(-3, 1, 1, 2));
}

namespace {
constexpr int kW = 240, kH = 320;

// The same seed gives the same picture. Busy texels make a misplaced or shifted piece change the
// bytes, where a flat colour would hide it.
std::shared_ptr<Texture2D> Noise(int w, int h, uint32_t seed, bool clearCorners) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->mipmaps = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps at 32 bits by definition. The channels come from the upper
            // 24 bits, because the lowest bits of such a generator repeat quickly.
            seed = seed * 1664525u + 1013904223u;
            t->SetPixel(x, y,
                        {(seed >> 8 & 255) / 255.0f, (seed >> 16 & 255) / 255.0f, (seed >> 24) / 255.0f, 1});
        }
    // Corners become clear and the rest of the border half clear, so the inside of the picture is
    // the part that can hide things.
    if (clearCorners)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool edgeX = x == 0 || x == w - 1, edgeY = y == 0 || y == h - 1;
                if (edgeX && edgeY) t->SetPixel(x, y, Color::clear());
                if (edgeX != edgeY) t->SetPixel(x, y, {1, 1, 1, 0.5f});
            }
    return t;
}

// A lobby under a dialog: a picture over the whole screen with buttons on it, a dimming veil, a
// nine-sliced panel with soft corners, rows clipped to a list and a translucent one, a turned
// badge and a label.
void DialogOverLobby(DrawList2D& l, const Texture2D* back, const Texture2D* panel, const Texture2D* row) {
    // A uv of 1.5 by 2 spreads 24 by 32 texels over the screen, 10 pixels each, so the picture is
    // enlarged and repeated.
    l.AddQuad(back, {0, 0, kW, kH}, Color::white(), {0, 0}, {1.5f, 2});
    // The buttons span x 40.5 to 200.5 and y 50.25 to 262.75 together, inside the panel's middle
    // slice of 36.25 to 204.5 by 46.5 to 274.75. That slice alone has to hide them.
    for (int i = 0; i < 5; ++i)
        l.AddQuad(row, {40.5f + 5 * i, 50.25f + 44 * i, 140, 36.5f}, {1, 0.8f, 0.6f, 1});
    l.AddQuad(nullptr, {0, 0, kW, kH}, {0, 0, 0, 0.6f});
    const float xs[] = {20.25f, 36.25f, 204.5f, 220.5f}, ys[] = {30.5f, 46.5f, 274.75f, 290.75f};
    const float us[] = {0, 4.0f / 12, 8.0f / 12, 1};
    // v runs against j: the slices at j = 0 take v from 8/12 to 1. The middle slice samples texels
    // 4 to 8, and even with the filter's reach it stays clear of the soft border.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            l.AddQuad(panel, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, Color::white(),
                      {us[i], us[3 - j - 1]}, {us[i + 1], us[3 - j]});
    // The list shows y 60.25 to 230.75, so the first row (35.75 to 75.75) and the last (215.75 to
    // 255.75) are both cut by it.
    l.PushClip({40.5f, 60.25f, 160, 170.5f});
    for (int i = 0; i < 5; ++i)
        l.AddQuad(row, {44, 35.75f + 45 * i, 150.5f, 40}, Color::white(), {0.25f, 0.25f}, {0.75f, 0.75f});
    l.AddQuad(nullptr, {50, 120, 120, 30}, {1, 1, 1, 0.5f});
    l.PopClip();
    AddCorners(l, nullptr, {{120, 240}, {150, 270}, {120, 300}, {90, 270}}, {0.9f, 0.2f, 0.1f, 1});
    TextRun t;
    t.text = "Lv.7";
    t.fontSize = 24;
    t.box = {60, 250, 120, 30};
    t.color = Color::white();
    l.AddText(t);
}

class OverlayCullWindowTest : public WindowFixture {
protected:
    OverlayCullWindowTest() : WindowFixture(kW, kH) {}
    // The callback refers to textures held by the test body, which are gone once TearDown runs, so
    // it has to be removed before another frame is drawn.
    void TearDown() override {
        if (overlay) Overlay2D::Remove(overlay);
        WindowFixture::TearDown();
    }
    int overlay = 0;
};
}  // namespace

// The renderer's cull leaves the picture as it was, to the byte, while it does leave things out.
TEST_F(OverlayCullWindowTest, TheDialogOverTheLobbyLooksTheSameCulled) {
    auto back = Noise(16, 16, 7, false), panel = Noise(12, 12, 11, true), row = Noise(8, 8, 13, false);
    overlay = Overlay2D::Add([&](DrawList2D& l) { DialogOverLobby(l, back.get(), panel.get(), row.get()); });
    // The same drawing goes through the cull by hand, because its commands can be counted here
    // while the renderer gives back just a picture.
    DrawList2D in, out;
    DialogOverLobby(in, back.get(), panel.get(), row.get());
    OcclusionCull2D::Cull(in, out);
    auto count = [](const DrawList2D& l, auto&& which) {
        int n = 0;
        for (const DrawCmd2D& c : l.commands) n += c.kind == DrawCmd2D::Kind::Triangles && which(c);
        return n;
    };
    // Buttons and list rows share a texture; the rows are drawn under a clip, which tells them
    // apart.
    auto buttons = [&](const DrawCmd2D& c) { return c.texture == row.get() && !c.clipped; };
    // The picture goes in without a scissor, so a clipped command with its texture is a piece made
    // by the cull.
    auto cutBack = [&](const DrawCmd2D& c) { return c.texture == back.get() && c.clipped; };
    // The five buttons follow one another with one texture and are merged into a single command.
    EXPECT_EQ(count(in, buttons), 1);
    EXPECT_EQ(count(out, buttons), 0) << "the buttons under the panel are left out";
    EXPECT_GT(count(out, cutBack), 1) << "the picture is cut round the panel";

    auto* gl = platform->renderer();
    gl->SetOverlayCull(false);
    Step();
    auto whole = Capture();
    gl->SetOverlayCull(true);
    Step();
    auto culled = Capture();
    ASSERT_TRUE(whole && culled);
    ASSERT_EQ(whole->pixels().size(), culled->pixels().size());
    int differ = 0;
    // Compares four bytes at a time, so a pixel counts once however many of its channels differ.
    for (size_t i = 0; i < whole->pixels().size(); i += 4)
        differ += !std::equal(&whole->pixels()[i], &whole->pixels()[i] + 4, &culled->pixels()[i]);
    EXPECT_EQ(differ, 0) << "pixels differ";
}
