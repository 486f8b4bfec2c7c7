/*
 * Builds small canvases by hand and checks the command list UIRenderer::Build makes of them.
 * Commands are told apart by the address of their texture, so each picture uses one of the
 * fixture's three textures. One test covers which objects are drawn and in what order, the other
 * how masks and group alpha alter what is drawn. No frame is stepped: Build is called straight
 * after the tree is made.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIRenderer.h"
#include "tests/support/SceneFixture.h"

namespace {
class DrawListTest : public SceneFixture {
protected:
    Image* Picture(Transform* parent, const std::string& name, const Texture2D* tex, const Placement& at) {
        return UI::Image(parent, name, UI::WholeSprite(tex), at);
    }
    Texture2D back{1, 1}, front{1, 1}, item{1, 1};
};
}  // namespace

TEST_F(DrawListTest, CanvasesDrawBackToFrontInTreeOrder) {
    // Made first but with the higher sorting order, so its picture must come last, after
    // everything in "Main".
    Canvas* top = UI::Canvas("Top", 5);
    Canvas* main = UI::Canvas("Main", 0);
    Picture(top->transform, "Front", &front, Placement::Fill());
    Picture(main->transform, "Back", &back, Placement::Fill());
    UI::Label(main->transform, "Title", "Hello", 40, Placement::Center({400, 100}));
    Picture(main->transform, "Hidden", &item, Placement::Fill())->gameObject->SetActive(false);

    DrawList2D list;
    UIRenderer::Build(list);
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].texture, &back);
    EXPECT_EQ(list.commands[1].kind, DrawCmd2D::Kind::Text);
    EXPECT_EQ(list.commands[1].text.text, "Hello");
    EXPECT_EQ(list.commands[2].texture, &front);
    // Two quads of four vertices each. The text command carries its run and adds no vertices.
    EXPECT_EQ(list.vertices.size(), 8u);
}

TEST_F(DrawListTest, MasksClipAndGroupsFade) {
    // Half the 1080 x 1920 reference size, so one canvas unit is half a pixel and the centre is
    // (270, 480).
    Screen::SetSize(540, 960);
    Canvas* canvas = UI::Canvas("Canvas");
    // A 400 x 400 window in canvas units at the centre: (170, 380)-(370, 580) on this screen.
    Image* window = Picture(canvas->transform, "Window", &back, Placement::Center({400, 400}));
    auto* mask = window->gameObject->AddComponent<Mask>();
    mask->SetShowMaskGraphic(false);
    // Spans 100 to 300 units right of the centre while the window ends at 200, so half of it shows
    // and it needs the clip. "Outside" spans 450 to 550 and is dropped.
    Image* partly = Picture(window->transform, "Partly", &item, Placement::Center({200, 200}, {200, 0}));
    Picture(window->transform, "Outside", &item, Placement::Center({100, 100}, {500, 0}));
    auto* group = window->gameObject->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    partly->SetColor({partly->color().r, partly->color().g, partly->color().b, 0.8f});
    Text* label = UI::Label(window->transform, "Label", "x", 40, Placement::Center({100, 100}),
                            TextAnchor::MiddleCenter, Color(1, 1, 1, 0.5f));
    Picture(canvas->transform, "Free", &front, Placement::Center({100, 100}, {0, 800}));

    DrawList2D list;
    UIRenderer::Build(list);
    ASSERT_EQ(list.commands.size(), 3u);  // the window itself and the item outside it are not drawn
    const DrawCmd2D& clipped = list.commands[0];
    EXPECT_EQ(clipped.texture, &item);
    ASSERT_TRUE(clipped.clipped);
    EXPECT_EQ(clipped.clip, (Rect{170, 380, 200, 200}));
    // The picture's own 0.8 times the group's 0.5. The label's 0.5 becomes 0.25 in the same way.
    EXPECT_FLOAT_EQ(list.vertices[list.indices[clipped.firstIndex]].color.a, 0.4f);

    const DrawCmd2D& text = list.commands[1];
    EXPECT_TRUE(text.clipped);
    EXPECT_FLOAT_EQ(text.text.color.a, 0.25f);
    EXPECT_FLOAT_EQ(text.text.fontSize, 20);  // 40 canvas units at half scale
    // 100 units are 50 pixels, centred on (270, 480): 270 - 25 = 245 and 480 - 25 = 455.
    EXPECT_EQ(text.text.box, (Rect{245, 455, 50, 50}));
    EXPECT_FALSE(list.commands[2].clipped);
    (void)label;

    // At alpha 0 the group's content gives no commands at all, and only "Free", outside the
    // window, is left.
    group->SetAlpha(0);
    UIRenderer::Build(list);
    EXPECT_EQ(list.commands.size(), 1u);
}
