/*
 * Checks the triangles an Image produces for its filled, sliced and tiled types. The fixture sets
 * up one image of known size and Draw asks it for its geometry directly, without a canvas or
 * UIRenderer. Measure then reduces the triangles to a covered area and bounds in the rectangle's
 * 0..1 space, so that expected values can be written as shares. Sliced and tiled images are also
 * checked by their index counts and vertex coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "tests/support/SceneFixture.h"

namespace {
// A 200 x 100 image whose lower-left corner is the screen origin.
class ImageTest : public SceneFixture {
protected:
    void SetUp() override {
        // Has to come first: it resets the runtime, which would take objects made earlier with it.
        SceneFixture::SetUp();
        // Given its size before the sprite is made from it, since the sprite covers the whole
        // texture.
        texture = Texture2D(64, 64);
        RectTransform* root = UI::Rect(nullptr, "Root", Placement::Center({200, 100}, {100, 50}));
        image = UI::Image(root->transform, "Fill", UI::WholeSprite(&texture), Placement::Fill());
    }
    DrawList2D Draw() {
        DrawList2D list;
        RectTransform* rt = image->rectTransform();
        image->Populate(list, rt->rect(), rt->localToScreen(), 1.0f);
        return list;
    }
    Texture2D texture;
    Image* image = nullptr;
};

struct Shape {
    float area = 0;  // as a share of the rectangle
    Rect bounds;     // in the rectangle's 0..1 space
};

// Area and bounds of the triangles; with uvFollowPosition, also a check that every vertex shows the
// texture point matching its place in the rectangle (a whole-texture sprite, v running down).
Shape Measure(const DrawList2D& list, bool uvFollowPosition = true) {
    Shape s;
    // The bounds start inside out, so the first vertex sets all four.
    float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    // Written as i + 2 < size so that an empty list is skipped; size - 2 would wrap around, as the
    // type is unsigned.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        Vector2 p[3];
        for (int k = 0; k < 3; ++k) {
            const Vertex2D& v = list.vertices[list.indices[i + k]];
            // Tied to the fixture's 200 x 100. After the image is resized the shares would still
            // refer to the original rectangle.
            p[k] = {v.pos.x / 200, v.pos.y / 100};
            if (uvFollowPosition) {
                EXPECT_NEAR(v.uv.x, p[k].x, 1e-4f);
                EXPECT_NEAR(v.uv.y, 1 - p[k].y, 1e-4f);
            }
            x0 = std::min(x0, p[k].x);
            x1 = std::max(x1, p[k].x);
            y0 = std::min(y0, p[k].y);
            y1 = std::max(y1, p[k].y);
        }
        // Half the cross product of two edges. The absolute value makes the winding irrelevant,
        // and overlapping triangles count twice, so a fill that covers a spot twice shows up as
        // too much area.
        s.area +=
            std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) / 2;
    }
    // With nothing drawn the bounds stay zero, matching the empty {} of the cases, rather than the
    // inside-out start values.
    if (s.area > 0) s.bounds = {x0, y0, x1 - x0, y1 - y0};
    return s;
}
}  // namespace

TEST_F(ImageTest, FilledImageCoversTheFilledShare) {
    using M = Image::FillMethod;
    // Area and bounds are both needed. Right360 clockwise at 0.125 sweeps from the middle of the
    // right edge down to the lower right corner: a triangle of area 0.125 that fills half of the
    // quadrant {0.5, 0, 0.5, 0.5}. Radial90 at 0.5 covers half the area, yet its bounds are the
    // full rectangle.
    struct Case {
        M method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Rect bounds;
    } cases[] = {
        {M::Horizontal, Image::Left, true, 0.0f, 0.0f, {}},
        {M::Horizontal, Image::Left, true, 0.5f, 0.5f, {0, 0, 0.5f, 1}},
        {M::Horizontal, Image::Right, true, 0.25f, 0.25f, {0.75f, 0, 0.25f, 1}},
        {M::Horizontal, Image::Left, true, 1.0f, 1.0f, {0, 0, 1, 1}},
        {M::Vertical, Image::Top, true, 0.5f, 0.5f, {0, 0.5f, 1, 0.5f}},
        {M::Radial360, Image::Top360, true, 0.0f, 0.0f, {}},
        {M::Radial360, Image::Top360, true, 0.5f, 0.5f, {0.5f, 0, 0.5f, 1}},
        {M::Radial360, Image::Top360, false, 0.5f, 0.5f, {0, 0, 0.5f, 1}},
        {M::Radial360, Image::Bottom360, true, 0.25f, 0.25f, {0, 0, 0.5f, 0.5f}},
        {M::Radial360, Image::Right360, true, 0.125f, 0.125f, {0.5f, 0, 0.5f, 0.5f}},
        {M::Radial360, Image::Left360, true, 1.0f, 1.0f, {0, 0, 1, 1}},
        {M::Radial180, Image::Bottom180, true, 0.5f, 0.5f, {0, 0, 0.5f, 1}},
        {M::Radial180, Image::Left180, false, 1.0f, 1.0f, {0, 0, 1, 1}},
        {M::Radial90, Image::BottomLeft, true, 0.5f, 0.5f, {0, 0, 1, 1}},
        {M::Radial90, Image::TopRight, true, 1.0f, 1.0f, {0, 0, 1, 1}},
    };
    image->SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        // All four settings are given on each pass, so no case inherits anything from the one
        // before.
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Shape s = Measure(Draw());
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " amount " << c.amount);
        EXPECT_NEAR(s.area, c.area, 1e-4f);
        EXPECT_NEAR(s.bounds.x, c.bounds.x, 1e-4f);
        EXPECT_NEAR(s.bounds.y, c.bounds.y, 1e-4f);
        EXPECT_NEAR(s.bounds.w, c.bounds.w, 1e-4f);
        EXPECT_NEAR(s.bounds.h, c.bounds.h, 1e-4f);
    }
}

TEST_F(ImageTest, SlicedKeepsBordersAndTiledRepeatsTheSprite) {
    Sprite bordered = image->sprite();
    bordered.borderL = bordered.borderR = bordered.borderB = bordered.borderT = 10;
    image->SetSprite(bordered);
    image->SetType(Image::Type::Sliced);
    DrawList2D list = Draw();
    // Three columns by three rows, each a quad of two triangles, six indices.
    EXPECT_EQ(list.indices.size(), 9u * 6u);
    std::vector<float> xs;
    for (const Vertex2D& v : list.vertices) xs.push_back(v.pos.x);
    // unique removes only neighbouring duplicates, hence the sort. What is left are the column
    // edges: the borders keep their 10 and the middle takes the remaining 180.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{0, 10, 190, 200}));
    // Borders are not stretched like the middle, so texture coordinates no longer follow the
    // position and that check is off.
    EXPECT_NEAR(Measure(list, false).area, 1, 1e-4f);

    image->SetFillCenter(false);
    EXPECT_EQ(Draw().indices.size(), 8u * 6u);

    // Borders wider than the rectangle shrink to fit.
    image->rectTransform()->Stretch({0, 0}, {-190, 0});
    list = Draw();
    float maxX = 0;
    for (const Vertex2D& v : list.vertices) maxX = std::max(maxX, v.pos.x);
    EXPECT_FLOAT_EQ(maxX, 10);

    // 200 x 100 in 64-pixel tiles: 4 columns (the last 8 wide) by 2 rows (the last 36 high).
    image->rectTransform()->Stretch();
    image->SetType(Image::Type::Tiled);
    list = Draw();
    EXPECT_EQ(list.indices.size(), 8u * 6u);
    // The largest texture coordinate on the right edge shows that the last column is cut, not
    // squeezed: 200 - 3 * 64 = 8 pixels show 8/64 of the sprite.
    float maxU = 0;
    for (const Vertex2D& v : list.vertices)
        if (v.pos.x == 200) maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxU, 8.0f / 64, 1e-5f);
}
