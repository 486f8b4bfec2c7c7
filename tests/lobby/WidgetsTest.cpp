#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITest.h"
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
    view->content->sizeDelta = {600.0f * pages, 0};
    for (int i = 0; i < pages; ++i)
        UI::Panel(view->content->transform, "Page" + std::to_string(i),
                  Placement::At({0, 0.5f}, {600.0f * i, 0}, {600, 400}));
    auto* pager = view->gameObject->AddComponent<UUICenterOnChild>();
    pager->uUIGrid = view->content->transform;
    pager->scrollRect = view;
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

    UUICenterOnChild* single = PageView(canvas, 1);
    EXPECT_EQ(single->pageArray, std::vector<float>{0.0f});
}
}  // namespace
