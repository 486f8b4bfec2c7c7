/*
 * Checks tweens on widget values and on text by stepping the scene's clock and reading the widgets
 * part way and after the end. The tweens are given an end value and mostly start from what the
 * widget holds, so the tests set the start first. Part-way checks allow for frame timing, while
 * end values must be exact.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITween.h"
#include "tests/support/SceneFixture.h"

namespace {
class UITweenTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        root = UI::Canvas("Canvas")->transform;
    }
    Transform* root = nullptr;
};
}  // namespace

TEST_F(UITweenTest, WidgetValuesReachTheirEndAndStopWithTheObject) {
    RectTransform* message = UI::Panel(root, "Message", Placement::Center({400, 100}, {0, -350}));
    auto* group = message->gameObject->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    Image* bar = UI::Image(root, "Bar", {}, Placement::Center({400, 40}));
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0);

    // Four tweens run side by side, two of them on the same bar, and must not disturb each other.
    DOAnchorPosY(message, -250, 0.3f).SetEase(Ease::OutCubic);
    DOFade(group, 1, 0.3f);
    DOFillAmount(bar, 0.75f, 0.3f);
    DOColor(bar, Color(1, 0, 0, 1), 0.3f);
    StepSeconds(0.15f);
    // Half the time has passed, but the easing makes the exact value awkward, so only the range
    // between start and end is checked.
    EXPECT_GT(message->anchoredPosition().y, -350);
    EXPECT_LT(message->anchoredPosition().y, -250);
    EXPECT_GT(group->alpha(), 0);
    // This brings the total to 0.45 s, past the 0.3 s duration, so the values must rest on their
    // ends without overshooting.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(message->anchoredPosition().y, -250);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f);
    EXPECT_EQ(bar->color(), Color(1, 0, 0, 1));

    DOSizeDelta(bar->rectTransform(), {800, 40}, 1);
    Step(2);
    GameObject::Destroy(bar->gameObject);
    Step(60);  // the tween went with its object
    // The count is shared by all tweens, so zero also means that the four finished ones have left
    // nothing running.
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(UITweenTest, TextTweensTypeScrambleAndCount) {
    Text* label = UI::Label(root, "Label", "", 40, Placement::Center({400, 100}));
    Text* coins = UI::Label(root, "Coins", "120", 40, Placement::Center({400, 100}));
    Text* gems = UI::Label(root, "Gems", "0", 40, Placement::Center({400, 100}));

    // Linear easing makes half the time half the progress, which the checks below rely on.
    DOText(label, "<color=#FF0000>Hi</color> 房间", 1).SetEase(Ease::Linear);
    DOScramble(coins, "98765", 1).SetEase(Ease::Linear);
    // The end lies above 2^24, where a float no longer holds every whole number, so the count
    // would show lost precision.
    DOCounter(gems, 0, 20000000, 1, [](int v) { return "x" + std::to_string(v); }).SetEase(Ease::Linear);
    StepSeconds(0.5f);
    // Markup comes whole with the character it styles; halfway is 2 or 3 of 5 characters in.
    EXPECT_TRUE(label->text() == "<color=#FF0000>Hi</color>" || label->text() == "<color=#FF0000>Hi</color> ")
        << label->text();
    // The scramble already has the final length of 5, although it began from "120". Halfway, 2 of
    // the 5 characters have settled, so only "98" can be checked.
    ASSERT_EQ(coins->text().size(), 5u);
    EXPECT_EQ(coins->text().substr(0, 2), "98");
    // substr(1) drops the "x" from the formatter. The tolerance of 4e5 is 0.02 s of counting.
    EXPECT_NEAR(std::stod(gems->text().substr(1)), 1e7, 4e5);

    StepSeconds(0.6f);
    EXPECT_EQ(label->text(), "<color=#FF0000>Hi</color> 房间");
    EXPECT_EQ(coins->text(), "98765");
    EXPECT_EQ(gems->text(), "x20000000");

    // Typing over a text replaces it from the left.
    DOText(label, "abc", 1).SetEase(Ease::Linear);
    StepSeconds(0.4f);
    // At 0.4 s, 0.4 x 3 = 1.2 characters are in: "a" is typed and the old text's tail is still
    // there.
    EXPECT_EQ(label->text().substr(0, 1), "a");
    EXPECT_NE(label->text().find("房间"), std::string::npos);
}
