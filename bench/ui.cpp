// The UI's per-frame cost on a screen the size of the lobby's busiest (a shop grid of items, each a
// button with a picture, a name and a price, under a header of labels): layout and draw list, and
// one pointer hit test.
#include "engine/ui/UI.h"

#include <benchmark/benchmark.h>

#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRenderer.h"

namespace {
// Static storage lets the texture outlive the scenes of both benchmarks, whose sprites are built
// from its address.
Texture2D g_art(64, 64);

// Adds to whatever the runtime already holds, so callers reset it first; otherwise an earlier
// run's shop would be measured too.
void BuildShop(int items) {
    Sprite art = UI::WholeSprite(&g_art);
    Canvas* canvas = UI::Canvas("Canvas");
    for (int i = 0; i < 8; ++i)
        UI::Label(canvas->transform, "Header" + std::to_string(i), "Coins 12345", 40,
                  Placement::At({0, 1}, {20.0f + 130 * i, -20}, {120, 60}));
    ScrollRect* list = UI::ScrollView(canvas->transform, "Shop", Placement::Fill(100));
    auto* grid = list->content->gameObject->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({280, 360});
    // Three 280-wide cells and two gaps of 20 make a row 880 wide; 20 items take 7 rows, the last
    // holding two, and 60 take 20.
    grid->SetSpacing({20, 20});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    // Ties the content's height to the grid's preferred size, so it follows the item count.
    list->content->gameObject->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < items; ++i) {
        Button* b =
            UI::Button(list->content->transform, "Item" + std::to_string(i), art, "", Placement::Fill());
        UI::Image(b->transform, "Icon", art, Placement::Center({200, 200}, {0, 40}));
        UI::Label(b->transform, "Name", "Ball " + std::to_string(i), 36,
                  Placement::Center({260, 50}, {0, -110}));
        // Offsets count from the cell's centre: a box 50 high at -150 ends at -175, just inside
        // the 360-high cell's edge at -180.
        UI::Label(b->transform, "Price", "<color=#FFD700>1500</color>", 36,
                  Placement::Center({260, 50}, {0, -150}));
    }
}

void BM_UIDrawPass(benchmark::State& state) {
    Runtime::Reset();
    BuildShop(static_cast<int>(state.range(0)));
    // Kept outside the loop, so each pass builds into the same list and the counter reads what the
    // last one left.
    DrawList2D list;
    for (auto _ : state) {
        UIRenderer::Build(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
    Runtime::Reset();
}
BENCHMARK(BM_UIDrawPass)->Arg(20)->Arg(60);

void BM_UIRaycast(benchmark::State& state) {
    Runtime::Reset();
    BuildShop(static_cast<int>(state.range(0)));
    // Laid out before timing starts, so the rectangles are in place for the first hit test.
    Canvas::UpdateAllLayouts();
    for (auto _ : state) benchmark::DoNotOptimize(UIRaycaster::Raycast({540, 900}));
    Runtime::Reset();
}
BENCHMARK(BM_UIRaycast)->Arg(20)->Arg(60);
}  // namespace
