#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "tests/render/WindowFixture.h"

namespace {
constexpr int kW = 270, kH = 480;  // a quarter of the reference size: canvas units / 4

bool IsRed(Color c) {
    return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
}
bool IsBlue(Color c) {
    return c.b > 0.9f && c.r < 0.1f && c.g < 0.1f;
}

class UIOnScreenTest : public WindowFixture {
protected:
    UIOnScreenTest() : WindowFixture(kW, kH) {}
};
}  // namespace

// The whole way from widgets to pixels: the sprite upright, the fill and the mask where the
// widgets say, on a canvas scaled to the window.
TEST_F(UIOnScreenTest, WidgetsLandOnTheScreenUpright) {
    Texture2D flag(4, 4);  // top half red, bottom half blue
    flag.mipmaps = false;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) flag.SetPixel(x, y, y < 2 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    Canvas* canvas = UI::Canvas("Canvas");
    // 400 x 400 canvas units at the lower-left: 100 x 100 pixels.
    UI::Image(canvas->transform, "Flag", UI::WholeSprite(&flag), Placement::At({0, 0}, {0, 0}, {400, 400}));
    // A bar filled to a quarter from the left, top right.
    Image* bar =
        UI::Image(canvas->transform, "Bar", {}, Placement::At({1, 1}, {0, 0}, {400, 100}), Color(1, 0, 0, 1));
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    // A mask over the middle of the screen lets only the part of its child inside it show.
    RectTransform* window = UI::Panel(canvas->transform, "Window", Placement::Center({400, 400}));
    window->gameObject->AddComponent<RectMask2D>();
    UI::Image(window->transform, "Wide", {}, Placement::Center({1000, 200}), Color(0, 0, 1, 1));

    Step();
    auto shot = Capture();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(IsRed(At(*shot, 50, 80)));
    EXPECT_TRUE(IsBlue(At(*shot, 50, 20)));
    EXPECT_TRUE(IsRed(At(*shot, kW - 95, kH - 10)));
    EXPECT_FALSE(IsRed(At(*shot, kW - 60, kH - 10)));
    EXPECT_TRUE(IsBlue(At(*shot, kW / 2 + 40, kH / 2)));
    EXPECT_FALSE(IsBlue(At(*shot, kW / 2 + 60, kH / 2)));
}
