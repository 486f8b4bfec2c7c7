/*
 * Sends presses, drags, keys and typed text through the UI and checks which widget reacts and how.
 * Input comes either from UITest::Click, which clicks where a named object lies, or from the
 * fixture's scripted `input`, which plays out while frames are stepped. Scripted steps therefore
 * need frames before their effect can be checked. Listeners record what the widgets report, and
 * the tests compare those records in order. Positions assume the 1080 x 1920 reference size, where
 * (540, 960) is the centre.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITest.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/SceneFixture.h"

namespace {
class EventRoutingTest : public SceneFixture {
protected:
    // Counts clicks per button name.
    Button* CountingButton(Transform* parent, const std::string& name, const Placement& at) {
        Button* b = UI::Button(parent, name, {}, name, at);
        // The name is captured by value because the listener runs long after this call has
        // returned.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    std::vector<std::string> clicks;
};
}  // namespace

TEST_F(EventRoutingTest, ClickGoesToTheTopmostWidgetThatTakesIt) {
    Canvas* popup = UI::Canvas("Popup", 10);
    Canvas* canvas = UI::Canvas("Canvas", 0);
    CountingButton(canvas->transform, "Under", Placement::Center({400, 200}));
    RectTransform* cover = UI::Panel(canvas->transform, "Cover");
    Button* over = CountingButton(cover->transform, "Over", Placement::Center({400, 200}));

    // The path says where to click, not who gets it: the return value is the object that took the
    // click.
    EXPECT_EQ(UITest::Click("Canvas/Under"), over->gameObject);  // the later sibling lies on top
    over->interactable = false;
    // A disabled button still takes the click, and ignores it: what lies below gets nothing.
    EXPECT_EQ(UITest::Click("Canvas/Under"), over->gameObject);
    EXPECT_EQ(clicks, std::vector<std::string>{"Over"});

    auto* group = cover->gameObject->AddComponent<CanvasGroup>();
    // A group that does not block raycasts lets the click through to "Under". Once it blocks again
    // but is not interactable, the next click is swallowed, so just one "Under" is recorded.
    group->blocksRaycasts = false;
    UITest::Click("Canvas/Under");
    group->blocksRaycasts = true;
    over->interactable = true;
    group->interactable = false;
    UITest::Click("Canvas/Under");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));

    // A canvas with a higher sorting order is on top although it was made first.
    CountingButton(popup->transform, "Ok", Placement::Center({100, 100}));
    // "Over" could take clicks again, so "Ok" receiving this one shows that the sorting order
    // decides, not that the rest is disabled.
    group->interactable = true;
    UITest::Click("Canvas/Under");
    EXPECT_EQ(clicks.back(), "Ok");
}

TEST_F(EventRoutingTest, PressTintsAndShrinksTheButtonUntilRelease) {
    Canvas* canvas = UI::Canvas("Canvas");
    Button* play = CountingButton(canvas->transform, "Play", Placement::Center({400, 200}));
    Graphic* face = play->targetGraphic;
    ASSERT_NE(face, nullptr);
    input.Press({540, 960});
    Step(2);
    EXPECT_EQ(face->tint(), play->colors.pressedColor);
    EXPECT_FLOAT_EQ(play->transform->localScale().x, 0.95f);
    input.Release();
    Step();
    EXPECT_EQ(face->tint(), play->colors.normalColor);
    EXPECT_FLOAT_EQ(play->transform->localScale().x, 1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

    // A plain field, so the tint follows only when a frame has run.
    play->interactable = false;
    Step();
    EXPECT_EQ(face->tint(), play->colors.disabledColor);

    // A button torn down under a held finger is forgotten; the release reaches nothing.
    play->interactable = true;
    input.Press({540, 960});
    Step(2);
    // The frame between Destroy and the release lets the button really go while the finger is
    // still down.
    GameObject::Destroy(play->gameObject);
    Step();
    input.Release();
    Step();
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventRoutingTest, DragPastTheThresholdScrollsInsteadOfClicking) {
    Canvas* canvas = UI::Canvas("Canvas");
    ScrollRect* scroll = UI::ScrollView(canvas->transform, "List", Placement::Center({600, 800}));
    // Without inertia the content stays where the finger left it, so exact positions can be
    // checked.
    scroll->inertia = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->content->gameObject->AddComponent<VerticalLayoutGroup>();
    scroll->content->gameObject->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 10; ++i)
        CountingButton(scroll->content->transform, "Item" + std::to_string(i), Placement::Center({600, 200}));
    // The height of 2000, ten items of 200, exists only after a layout pass.
    Step();
    EXPECT_FLOAT_EQ(scroll->content->size().y, 2000);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    // Screen and canvas units agree at the reference size; the list's top edge is at y 1360.
    input.Tap({540, 1260}).Press({540, 1260}).MoveTo({540, 1265}, 0.1f).Release();
    // Idle means that the script has been played out. The extra frame lets the widgets finish with
    // the last event.
    ASSERT_TRUE(RunUntil([&] { return input.Idle(); }, 60));
    Step();
    // Both presses start 100 below the top edge, in the middle of Item0. The second moves by 5,
    // which is too little to count as a drag.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Item0", "Item0"}));  // small wobbles still click

    input.Press({540, 1260}).MoveTo({540, 1560}, 0.2f).Release();
    ASSERT_TRUE(RunUntil([&] { return input.Idle(); }, 60));
    Step();
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 300, 1e-3f);  // the content kept under the finger

    input.Press({540, 700}).MoveTo({540, 1900}, 0.2f).Release();
    ASSERT_TRUE(RunUntil([&] { return input.Idle(); }, 60));
    Step();
    // Another 1200 on top of 300 would give 1500, but content of 2000 in a view of 800 can move by
    // 1200 at most.
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, 1200);  // clamped at the bottom
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventRoutingTest, ElasticEdgesGiveWayThenPullBack) {
    Canvas* canvas = UI::Canvas("Canvas");
    ScrollRect* scroll = UI::ScrollView(canvas->transform, "List", Placement::Center({600, 800}));
    // The height is set by hand, as there is no layout group here. It leaves 2000 - 800 = 1200 to
    // scroll.
    scroll->content->SetSizeDelta({0, 2000});
    std::vector<float> reported;
    scroll->onValueChanged.AddListener([&](Vector2 p) { reported.push_back(p.y); });
    Step();

    // Pull the top edge down by 400: the content follows less than the finger.
    input.Press({540, 1000}).MoveTo({540, 590}, 0.2f);
    ASSERT_TRUE(RunUntil([&] { return input.Idle(); }, 60));
    // Content pulled below its top position has a negative y, so the sign is turned. The finger is
    // still down, which keeps the content from springing back before it is measured.
    float pulled = -scroll->content->anchoredPosition().y;
    EXPECT_GT(pulled, 50);
    EXPECT_LT(pulled, 400);
    EXPECT_GT(scroll->verticalNormalizedPosition(), 1);

    input.Release();
    StepSeconds(1.5f);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 0, 0.5f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 1, 1e-3f);

    // StopMovement and normalized positions.
    scroll->SetVerticalNormalizedPosition(0.25f);
    // 1 is the top and 0 the bottom, so 0.25 lies at 0.75 * 1200 = 900.
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 900, 1e-3f);
    EXPECT_EQ(scroll->velocity, Vector2());
}

TEST_F(EventRoutingTest, ToggleGroupKeepsOneOn) {
    Canvas* canvas = UI::Canvas("Canvas");
    auto* group = canvas->gameObject->AddComponent<ToggleGroup>();
    std::vector<std::string> changes;
    Toggle* toggles[3];
    for (int i = 0; i < 3; ++i) {
        std::string name = "T" + std::to_string(i);
        toggles[i] = UI::Toggle(canvas->transform, name, {}, {},
                                Placement::Center({100, 100}, {i * 200.0f, 0}), group);
        // The name is local to the loop and is copied; the list outlives the clicks and is shared
        // by reference.
        toggles[i]->onValueChanged.AddListener(
            [&changes, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
    }
    Step();
    EXPECT_TRUE(toggles[0]->isOn());  // a group that forbids none starts with its first on

    UITest::Click("Canvas/T1");
    UITest::Click("Canvas/T1");  // the one on cannot be switched off
    UITest::Click("Canvas/T2");
    // T0 is switched on by the group itself in the first frame. At each change the old toggle
    // reports off before the new one reports on, and the second click on T1 reports nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"T0+", "T0-", "T1+", "T1-", "T2+"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});

    group->allowSwitchOff = true;
    UITest::Click("Canvas/T2");
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(EventRoutingTest, InputFieldTakesTypedTextWhileFocused) {
    Canvas* canvas = UI::Canvas("Canvas");
    InputField* field = UI::InputField(canvas->transform, "Name", Placement::Center({600, 100}), "Room name");
    field->characterLimit = 6;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    Step();

    input.Type("ignored");  // not focused yet
    Step(2);
    // The frame after the tap lets the field take focus before text arrives. The line break is not
    // kept and does not end the edit, and the limit of 6 leaves room for just "in" after "Bowl".
    input.Tap({540, 960}).NextFrame().Type("Bowl\n").NextFrame().Type("ing 房间");
    Step(6);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "Bowlin");
    // Backspace makes "Bowli", "g" makes "Bowlig", and Return ends the edit.
    input.TapKey(KeyCode::Backspace).NextFrame().NextFrame().Type("g").TapKey(KeyCode::Return);
    Step(6);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Bowlig"});

    // A press elsewhere ends the edit too.
    input.Tap({540, 960}).NextFrame().Type("房").NextFrame().Tap({100, 100});
    Step(6);
    EXPECT_EQ(ended.back(), "Bowlig");
    EXPECT_FALSE(field->isFocused());
}
