/*
 * Checks where a RectTransform ends up on the screen, from anchors, pivot and offsets through
 * scale and rotation to the canvas's scaling by screen size. The first two tests use a bare root
 * without a canvas and read ScreenBounds() with no layout pass. The canvas tests set the screen
 * size first, then build the canvas and call UpdateLayout() before reading scale, size or
 * position. Expected rectangles are x, y, width and height in screen pixels, with y upwards.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "tests/support/SceneFixture.h"

namespace {
class RectTransformTest : public SceneFixture {};

// Compares with a small tolerance, as scaled and rotated corners carry float rounding.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.w, want.w, 1e-3f);
    EXPECT_NEAR(got.h, want.h, 1e-3f);
}
}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectInTheParent) {
    // A 400 x 300 root whose lower-left corner is the screen origin.
    RectTransform* root = UI::Rect(nullptr, "Root", Placement::Center({400, 300}, {200, 150}));
    // At() uses the given corner as both anchor and pivot: {1, 0} with offset (-10, 10) puts the
    // lower-right corner at (390, 10), so a width of 100 starts at 290. In the fourth case the
    // anchors span the parent's width, so the size is relative to it: 400 - 20 = 380 wide, hanging
    // 60 down from the top at 300.
    struct Case {
        Placement at;
        Rect screen;
    } cases[] = {
        {Placement::Center({100, 50}, {10, 20}), {160, 145, 100, 50}},
        {Placement::At({0, 1}, {5, -5}, {50, 50}), {5, 245, 50, 50}},
        {Placement::At({1, 0}, {-10, 10}, {100, 40}), {290, 10, 100, 40}},
        {Placement{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-20, 60}}, {10, 240, 380, 60}},
        {Placement::Fill(10), {10, 10, 380, 280}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = UI::Rect(root->transform, "Child", c.at);
        ExpectRect(rt->ScreenBounds(), c.screen);
    }

    RectTransform* inset = UI::Rect(root->transform, "Inset");
    // The offsets run from the parent's lower-left and upper-right corners, so the upper ones are
    // negative to go inwards: 400 - 10 - 30 = 360 wide and 300 - 20 - 40 = 240 high.
    inset->Stretch({10, 20}, {-30, -40});
    ExpectRect(inset->ScreenBounds(), {10, 20, 360, 240});
    EXPECT_EQ(inset->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(inset->offsetMax(), Vector2(-30, -40));
}

TEST_F(RectTransformTest, ScaleAndRotationApplyToBoundsAndHits) {
    RectTransform* root = UI::Rect(nullptr, "Root", Placement::Center({400, 300}, {200, 150}));
    RectTransform* bar = UI::Rect(root->transform, "Bar", Placement::Center({100, 20}));
    bar->transform->SetLocalScale({2, 2, 1});
    ExpectRect(bar->ScreenBounds(), {100, 130, 200, 40});

    // The scale goes back to 1 first, so that the quarter turn alone swaps 100 x 20 into 20 x 100
    // about the centre (200, 150).
    bar->transform->SetLocalScale({1, 1, 1});
    bar->transform->SetLocalEulerAngles({0, 0, 90});
    ExpectRect(bar->ScreenBounds(), {190, 100, 20, 100});
    // Both points are 40 from the centre. Without the turn the answers would be the other way
    // round, so this shows that hits follow the rotation.
    EXPECT_TRUE(bar->ContainsScreenPoint({200, 190}));
    EXPECT_FALSE(bar->ContainsScreenPoint({240, 150}));
}

TEST_F(RectTransformTest, CanvasScalesFromTheReferenceResolution) {
    // A match of 0 takes the scale from the width over 1080, and 1 takes it from the height over
    // 1920. The canvas size is the screen divided by the scale: at 1080 x 2400 with match 1 the
    // scale is 2400 / 1920 = 1.25 and the canvas is 864 x 1920.
    struct Case {
        int w, h;
        float match;
        float scale;
        Vector2 canvas;
    } cases[] = {
        {540, 960, 0.0f, 0.5f, {1080, 1920}},
        {540, 960, 1.0f, 0.5f, {1080, 1920}},
        {1080, 2400, 0.0f, 1.0f, {1080, 2400}},
        {1080, 2400, 1.0f, 1.25f, {864, 1920}},
        // Halfway in log space: the geometric mean of the two scales.
        {1080, 2400, 0.5f, 1.118034f, {966.0f, 2146.6563f}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        Canvas* canvas = UI::Canvas("Canvas", 0, c.match);
        RectTransform* full = UI::Rect(canvas->transform, "Full");
        RectTransform* top =
            UI::Rect(canvas->transform, "Top", Placement::At({0.5f, 1}, {0, 0}, {1080, 100}));
        canvas->UpdateLayout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        EXPECT_NEAR(canvas->rectTransform()->size().x, c.canvas.x, 0.05f);
        EXPECT_NEAR(canvas->rectTransform()->size().y, c.canvas.y, 0.05f);
        ExpectRect(full->ScreenBounds(), {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)});
        // The size is in canvas units, so at scale 1.25 the bar is 1350 pixels wide and overhangs
        // the 1080-pixel screen, while its top edge stays at the screen's top.
        EXPECT_NEAR(top->ScreenBounds().w, 1080 * c.scale, 1e-2f);
        EXPECT_NEAR(top->ScreenBounds().y + top->ScreenBounds().h, c.h, 1e-2f);
        // Each case drops its canvas and runs a frame before the next screen size is set.
        GameObject::Destroy(canvas->gameObject);
        Step();
    }
}

TEST_F(RectTransformTest, TransformMirrorsThePivotInScreenPixels) {
    Screen::SetSize(540, 960);
    Canvas* canvas = UI::Canvas("Canvas");
    RectTransform* icon = UI::Rect(canvas->transform, "Icon", Placement::Center({50, 50}, {100, 0}));
    canvas->UpdateLayout();
    Vector3 p = icon->transform->position();
    // At scale 0.5, 100 canvas units are 50 pixels right of the middle. The world position is in
    // pixels, while the local position used below is in canvas units.
    EXPECT_NEAR(p.x, 270 + 50, 1e-3f);
    EXPECT_NEAR(p.y, 480, 1e-3f);

    // A move made through the Transform is taken into the anchored position at the next pass.
    icon->transform->SetLocalPosition(
        {icon->transform->localPosition().x, -250, icon->transform->localPosition().z});
    canvas->UpdateLayout();
    EXPECT_EQ(icon->anchoredPosition(), Vector2(100, -250));
    // The other direction: a new anchored position reaches the Transform with the layout pass.
    icon->SetAnchoredPosition({0, -350});
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(icon->transform->localPosition().y, -350);
}
