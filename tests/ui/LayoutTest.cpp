/*
 * Checks how the layout groups and the content size fitter place and size children inside one 300
 * x 400 panel. Each test adds a group to the panel, creates children, calls Canvas::UpdateLayout()
 * and then compares sizes and top-left corners with sums worked out by hand. A changed setting
 * shows in the results after another UpdateLayout(), so each round of expectations has its own
 * call. The fixture builds a fresh canvas and panel for each test.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/SceneFixture.h"

namespace {
class LayoutTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        canvas = UI::Canvas("Canvas");
        // A 300 x 400 panel whose top-left corner is at canvas (0, 400) from the lower-left.
        panel = UI::Panel(canvas->transform, "Panel", Placement::At({0, 0}, {0, 0}, {300, 400}));
    }
    // The child starts centred in the panel, so a corner position found later can only come from
    // the group's pass.
    RectTransform* Child(const std::string& name, Vector2 size) {
        return UI::Rect(panel->transform, name, Placement::Center(size));
    }
    // Top-left corner of a child, measured right and down from the panel's top-left corner.
    static Vector2 TopLeft(RectTransform* rt) {
        Rect r = rt->ScreenBounds();
        return {r.x, 400 - (r.y + r.h)};
    }
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};
}  // namespace

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
    auto* v = panel->gameObject->AddComponent<VerticalLayoutGroup>();
    v->SetPadding({20, 10, 10, 0});
    v->SetSpacing(5);
    RectTransform* a = Child("A", {100, 100});
    RectTransform* b = Child("B", {50, 50});
    // Skipped and Hidden sit between B and C to show that they take neither height nor a spacing
    // gap: C starts at 115 + 50 + 5 = 170, straight after B.
    RectTransform* skipped = Child("Skipped", {50, 50});
    skipped->gameObject->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* hidden = Child("Hidden", {50, 50});
    hidden->gameObject->SetActive(false);
    RectTransform* c = Child("C", {80, 20});
    canvas->UpdateLayout();
    EXPECT_EQ(TopLeft(a), Vector2(20, 10));
    EXPECT_EQ(TopLeft(b), Vector2(20, 115));
    EXPECT_EQ(TopLeft(c), Vector2(20, 170));
    // Axis 1 is vertical. The sum is 190: the top padding of 10, three children and two gaps.
    EXPECT_FLOAT_EQ(v->PreferredSize(1), 10 + 100 + 5 + 50 + 5 + 20);

    // Centred: the column's slack is shared on both sides of each axis.
    v->SetChildAlignment(TextAnchor::MiddleCenter);
    canvas->UpdateLayout();
    // The 180 is the children with their gaps (100 + 5 + 50 + 5 + 20), which leaves 210 of slack.
    // A therefore starts at 10 + 105 = 115 down, and at 20 + 85 = 105 across, where 270 is the
    // width inside the side padding.
    float slack = 400 - 10 - 180;
    EXPECT_EQ(TopLeft(a), Vector2(20 + (270 - 100) / 2.0f, 10 + slack / 2));
}

TEST_F(LayoutTest, HorizontalGroupSizesAndExpandsControlledChildren) {
    auto* h = panel->gameObject->AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(10);
    h->SetChildControlWidth(true);
    // Once the group controls a side, the child's own 10 x 10 no longer counts and the size comes
    // from what its layout element asks for. Height is controlled but not expanded, so it ends at
    // 0.
    h->SetChildControlHeight(true);
    h->SetChildForceExpandWidth(true);
    RectTransform* a = Child("A", {10, 10});
    a->gameObject->AddComponent<LayoutElement>()->SetPreferredWidth(80);
    RectTransform* b = Child("B", {10, 10});
    b->gameObject->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    canvas->UpdateLayout();
    // 300 less 10 spacing less 180 preferred leaves 110, shared 55 each.
    EXPECT_FLOAT_EQ(a->size().x, 135);
    EXPECT_FLOAT_EQ(b->size().x, 155);
    // A's 135 and the spacing of 10 put B at 145.
    EXPECT_EQ(TopLeft(b), Vector2(145, 0));
    EXPECT_FLOAT_EQ(a->size().y, 0);  // nothing asks for height
}

TEST_F(LayoutTest, GridFillsCellsAndSizesItsContent) {
    auto* g = panel->gameObject->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 100});
    g->SetSpacing({10, 10});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(2);
    RectTransform* cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = Child("Cell" + std::to_string(i), {1, 1});
    canvas->UpdateLayout();
    for (int i = 0; i < 5; ++i) {
        // Cells are 110 apart, size plus spacing, and fill row by row: cell 3 is column 1, row 1,
        // so (110, 110).
        EXPECT_EQ(TopLeft(cells[i]), Vector2((i % 2) * 110.0f, (i / 2) * 110.0f)) << i;
        EXPECT_EQ(cells[i]->size(), Vector2(100, 100));
    }

    // The start corner reverses the order within a row, and the alignment puts the 210-wide block
    // against the right edge: cell 0 at 200, cell 1 at 90.
    g->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    g->SetChildAlignment(TextAnchor::UpperRight);
    canvas->UpdateLayout();
    EXPECT_EQ(TopLeft(cells[0]), Vector2(300 - 100, 0));
    EXPECT_EQ(TopLeft(cells[1]), Vector2(300 - 210, 0));

    // Flexible: as many columns as fit in 300 (two), rows as needed.
    g->SetConstraint(GridLayoutGroup::Constraint::Flexible);
    g->SetStartCorner(GridLayoutGroup::Corner::UpperLeft);
    g->SetChildAlignment(TextAnchor::UpperLeft);
    panel->gameObject->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(panel->size().y, 3 * 100 + 2 * 10);
    // The panel is pinned by its lower-left corner, so shrinking to 320 lowers its top by 80. Cell
    // 4 is in the third row, 220 below that top, hence 300 from the original one.
    EXPECT_EQ(TopLeft(cells[4]), Vector2(0, 400 - 320 + 220));
}

TEST_F(LayoutTest, FitterFollowsTextAndNestedLists) {
    // A list whose items size themselves to their text; the list sizes itself to the items.
    auto* v = panel->gameObject->AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(4);
    panel->gameObject->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    Text* shortLine = UI::Label(panel->transform, "Short", "Hi", 40, Placement::Center({300, 10}));
    Text* longLine = UI::Label(panel->transform, "Long", "one two three four five six seven", 40,
                               Placement::Center({300, 10}));
    // Heights depend on each other from the inside out: the text's wrapping gives the item's
    // height, and the items give the list's. A single UpdateLayout() has to settle both levels.
    for (Text* t : {shortLine, longLine})
        t->gameObject->AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
    canvas->UpdateLayout();
    float oneLine = shortLine->rectTransform()->size().y;
    float wrapped = longLine->rectTransform()->size().y;
    EXPECT_GT(oneLine, 40);
    // The factor tells two lines from one without relying on exact font metrics.
    EXPECT_GT(wrapped, 1.5f * oneLine);  // the long line wraps at 300
    EXPECT_FLOAT_EQ(panel->size().y, oneLine + 4 + wrapped);
}
