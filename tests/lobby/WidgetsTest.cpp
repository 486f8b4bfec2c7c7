/*
 * Drives three lobby widgets, a snapping page view, a recycling list and a click handler, on a
 * canvas built afresh for each test. Helpers build the page view and the list under that canvas; a
 * test then feeds in input or data, lets time pass with Step or StepSeconds, and reads the state
 * back. Waiting matters because a widget may need frames to settle before its position or views
 * can be checked.
 */
#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITest.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "lobby/DataGrid.h"
#include "lobby/ItemRender.h"
#include "lobby/UGUIClickHandler.h"
#include "lobby/UUICenterOnChild.h"
#include "tests/support/SceneFixture.h"

namespace {
class WidgetsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Register(0, "Widgets", [](Scene&) {});
        Load(0);
        canvas = UI::Canvas("Canvas")->transform;
    }
    Transform* canvas = nullptr;
};

// Three pages side by side in a view one page wide.
UUICenterOnChild* PageView(Transform* canvas, int pages) {
    ScrollRect* view = UI::ScrollView(canvas, "Pages", Placement::Center({600, 400}), false);
    // Content 600 x pages wide in a view 600 wide leaves a scroll range of 600 x (pages - 1). With
    // three pages, page 1 therefore stands at 600 / 1200 = 0.5.
    view->content->SetSizeDelta({600.0f * pages, 0});
    for (int i = 0; i < pages; ++i)
        UI::Panel(view->content->transform, "Page" + std::to_string(i),
                  Placement::At({0, 0.5f}, {600.0f * i, 0}, {600, 400}));
    auto* pager = view->gameObject->AddComponent<UUICenterOnChild>();
    pager->uUIGrid = view->content->transform;
    pager->scrollRect = view;
    // Called by hand once uUIGrid and scrollRect are set, so that it runs with both in place.
    pager->OnEnable();
    return pager;
}

TEST_F(WidgetsTest, APageViewSnapsToTheNearestPageAfterADragAndStepsPageByPage) {
    UUICenterOnChild* pager = PageView(canvas, 3);
    ASSERT_EQ(pager->GetTotalPages(), 3);
    EXPECT_EQ(pager->pageArray, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    ScrollRect* view = pager->scrollRect;
    Canvas::UpdateAllLayouts();
    // Dragged left by a little more than half a page: the view stands near 0.3 when released.
    const Vector2 middle = view->GetComponent<RectTransform>()->ScreenCenter();
    // Turns canvas units into screen units, which the drag is given in. 360 of the 1200 units that
    // can scroll make 0.3, past the 0.25 midway between pages 0 and 1, so page 1 is the nearest.
    const float scale = view->GetComponent<RectTransform>()->ScreenBounds().w / 600.0f;
    UITest::Drag(middle, middle - Vector2{360.0f * scale, 0}, 12);
    ASSERT_NEAR(view->horizontalNormalizedPosition(), 0.3f, 0.05f);
    Step(2);
    EXPECT_EQ(pager->GetCurrentPageIndex(), 1);
    StepSeconds(1.5f);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.5f, 0.01f);

    pager->ToRight();
    pager->ToRight();  // no page past the last
    StepSeconds(1.5f);
    EXPECT_EQ(pager->GetCurrentPageIndex(), 2);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 1.0f, 0.01f);
    pager->SetCurrentPageIndex(-4);
    EXPECT_EQ(pager->GetCurrentPageIndex(), 0);

    // A single page leaves no scroll range and pages - 1 is 0, so its one stop must be a plain 0,
    // not a quotient.
    UUICenterOnChild* single = PageView(canvas, 1);
    EXPECT_EQ(single->pageArray, std::vector<float>{0.0f});
}
class Row : public ItemRender {
public:
    void Init() override { ++made; }
    void OnSetData(const std::string& data) override {
        shown = data;
        ++handed;
    }
    std::string shown;
    // Counts over all Row views since the program started. Nothing sets it back, so another test
    // that makes rows would upset the checks for 9.
    static inline int made = 0;
    static inline int handed = 0;
};

// A vertical loop-mode list 800 high of rows 100 high: eight rows fill the view.
DataGrid* LoopList(Transform* canvas) {
    ScrollRect* view = UI::ScrollView(canvas, "List", Placement::Center({600, 800}), true);
    GameObject* content = view->content->gameObject;
    content->AddComponent<VerticalLayoutGroup>();
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto copy = [](Transform* parent) {
        RectTransform* row = UI::Panel(parent, "Row", Placement::At({0, 1}, {}, {600, 100}));
        row->gameObject->AddComponent<LayoutElement>()->SetPreferredHeight(100);
        return row->gameObject;
    };
    // The template hangs on the canvas, not in the content, and is inactive, so it neither shows
    // nor adds a row to the list's height.
    GameObject* item = copy(canvas);
    item->SetActive(false);
    auto* grid = content->AddComponent<DataGrid>();
    grid->useLoopItems = true;
    grid->SetItemRender<Row>(item, copy);
    return grid;
}

std::vector<std::string> Numbers(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(std::to_string(i + 1));
    return out;
}

TEST_F(WidgetsTest, ALoopListOfAThousandItemsMakesAScreenfulOfViewsAndScrollsToItsEnd) {
    DataGrid* grid = LoopList(canvas);
    Step(1);
    Canvas::UpdateAllLayouts();
    int selections = 0;
    grid->onItemSelected = [&](const std::string*) { ++selections; };
    grid->SetData(Numbers(1000));
    Step(1);
    // 800 / 100 = 8 rows fill the view; the ninth covers the strip left when the scroll position
    // cuts through a row at the top.
    EXPECT_EQ(grid->ItemRenders().size(), 9u);
    EXPECT_EQ(Row::made, 9);
    EXPECT_EQ(selections, 1);
    ASSERT_NE(grid->SelectedData(), nullptr);
    EXPECT_EQ(*grid->SelectedData(), "1");
    // The content is the whole list long, views and padding together.
    EXPECT_NEAR(grid->ContentSpace(), 100000.0f, 1.0f);

    grid->ResetScrollPosition(false);  // to the end
    Step(2);
    const auto* last = static_cast<Row*>(grid->ItemRenders().back());
    EXPECT_EQ(last->shown, "1000");
    EXPECT_EQ(grid->startIndex(), 1000 - 9);
    EXPECT_NEAR(grid->ContentSpace(), 100000.0f, 1.0f);
    EXPECT_EQ(Row::made, 9);

    // An int is an item index counted from 0, unlike the bool above, so 500 brings up the item
    // that reads "501".
    grid->ResetScrollPosition(500);
    Step(2);
    EXPECT_EQ(static_cast<Row*>(grid->ItemRenders().front())->shown, "501");
    // One row further: one view is handed a new item, the others keep theirs.
    Row::handed = 0;
    // No frame is run before the checks, so the views must be updated within this call. Nine views
    // from index 501 end at index 509, which reads "510".
    grid->ResetScrollPosition(501);
    EXPECT_EQ(Row::handed, 1);
    EXPECT_EQ(static_cast<Row*>(grid->ItemRenders().front())->shown, "502");
    EXPECT_EQ(static_cast<Row*>(grid->ItemRenders().back())->shown, "510");
    // Scrolling by the view itself hands the views new items.
    grid->SetVerticalPos(1.0f);
    Step(2);
    EXPECT_EQ(static_cast<Row*>(grid->ItemRenders().front())->shown, "1");

    // Numbers builds a new vector here, so sameness has to be judged by content, not by address.
    grid->SetData(Numbers(1000));  // the same items: the selection stands
    EXPECT_EQ(selections, 1);
    grid->SetData({});
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(grid->SelectedData(), nullptr);
}

TEST_F(WidgetsTest, AClickHandlerRefusesTapsDuringItsCoolDown) {
    Image* button = UI::Image(canvas, "Tile", {}, Placement::Center({200, 200}));
    int taps = 0;
    UGUIClickHandler::Get(button->gameObject)
        ->SetCDTime(0.5f)
        ->AddHandler([&](GameObject*, PointerEventData&) { ++taps; });
    Step(1);
    UITest::Click("Canvas/Tile");
    // Comes at once after the first tap, inside the 0.5 s, and must not count; the 0.6 s wait
    // below outlasts the cool-down.
    UITest::Click("Canvas/Tile");
    EXPECT_EQ(taps, 1);
    StepSeconds(0.6f);
    UITest::Click("Canvas/Tile");
    EXPECT_EQ(taps, 2);
}
}  // namespace
