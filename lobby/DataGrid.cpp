/*
 * Shows a list of strings through item views and, in loop mode, gets by with about a screenful of
 * them however long the list is. Scrolling is turned into a first data index, m_startIndex;
 * UpdateView then sizes the layout padding to stand for the rows without views and hands the views
 * their strings. m_items and m_shown run in parallel, the second naming the data index each view
 * shows, so unchanged views are not redrawn. The selection is kept as a data index, apart from the
 * views. Views appear only once SetItemRender has supplied the template and its two functions.
 */
#include "lobby/DataGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Debug.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "lobby/ItemRender.h"
#include "lobby/UGUIClickHandler.h"

namespace {
constexpr float kDeceleration = 0.2f;

// The small allowance absorbs rounding: 5.00005 rows count as 5, not 6.
int Ceil(float v) {
    return static_cast<int>(std::ceil(v - 1e-4f));
}
}  // namespace

void DataGrid::Awake() {
    m_toggleGroup = GetComponent<ToggleGroup>();
    m_LayoutGroup = gameObject->GetComponentInChildren<LayoutGroup>(true);
    // The search starts at the grid's own object and ends at the nearest ScrollRect above it.
    for (Transform* t = transform; t && !m_scrollRect; t = t->parent())
        m_scrollRect = t->gameObject()->GetComponent<ScrollRect>();
    if (!m_scrollRect || !m_LayoutGroup) {
        Debug::LogError("scrollRect is null or verticalLayoutGroup is null");
        return;
    }
    m_content = m_LayoutGroup->GetComponent<RectTransform>();
    // The padding is remembered once, before UpdateView changes it. UpdateView adds to this copy
    // each time; adding to the current padding would make it grow with every scroll.
    m_oldPadding = m_LayoutGroup->padding();
    m_tranScrollRect = m_scrollRect->GetComponent<RectTransform>();
    m_scrollRect->decelerationRate = kDeceleration;
    m_isVertical = m_scrollRect->vertical;
    MeasureItem();
}

void DataGrid::Start() {
    if (!m_scrollRect) return;
    if (useLoopItems) m_scrollRect->onValueChanged.AddListener([this](Vector2) { OnScroll(); });
    // In loop mode the selected item may have no view on the screen, so the group must accept that
    // no toggle is on.
    if (m_toggleGroup) m_toggleGroup->allowSwitchOff = useLoopItems;
}

void DataGrid::SetItemRender(GameObject* goItemRender, Copier copy, Factory factory) {
    m_goItemRender = goItemRender;
    m_copy = std::move(copy);
    m_itemRenderType = std::move(factory);
    // A plain list takes its row size from the template, so the measure made in Awake has to be
    // repeated here.
    MeasureItem();
}

// One row's extent along the scroll axis and the rows a view holds.
void DataGrid::MeasureItem() {
    if (auto* grid = dynamic_cast<GridLayoutGroup*>(m_LayoutGroup)) {
        const float along =
            m_isVertical ? grid->cellSize().y + grid->spacing().y : grid->cellSize().x + grid->spacing().x;
        // At least 1, because the row extent is divided by in several places.
        m_itemSpace = std::max(1, static_cast<int>(along));
    } else if (auto* list = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(m_LayoutGroup);
               list && m_goItemRender) {
        float size = 0;
        if (auto* element = m_goItemRender->GetComponent<LayoutElement>())
            size = m_isVertical ? element->preferredHeight() : element->preferredWidth();
        // The layout element's preferred size comes first; the template's own rectangle serves
        // when there is none or it is not positive.
        if (size <= 0)
            if (auto* rt = m_goItemRender->GetComponent<RectTransform>())
                size = m_isVertical ? rt->sizeDelta().y : rt->sizeDelta().x;
        m_itemSpace = std::max(1, static_cast<int>(size + list->spacing()));
    }
    // A partly visible row counts in full: a view of 450 with rows of 100 holds 5.
    m_viewItemCount = std::max(1, Ceil(ViewSpace() / static_cast<float>(m_itemSpace)));
}

int DataGrid::Columns() const {
    // A flexible grid is treated as having one column, like a plain list.
    if (auto* grid = dynamic_cast<GridLayoutGroup*>(m_LayoutGroup))
        if (grid->constraint() != GridLayoutGroup::Constraint::Flexible)
            return std::max(1, grid->constraintCount());
    return 1;
}

float DataGrid::ContentSpace() const {
    if (!m_content) return 0;
    const Rect r = m_content->rect();
    return m_isVertical ? r.h : r.w;
}

float DataGrid::ViewSpace() const {
    // The view's own extent: what a screenful of rows must cover.
    RectTransform* view = m_scrollRect && m_scrollRect->viewport ? m_scrollRect->viewport : m_tranScrollRect;
    if (!view) return 0;
    const Rect r = view->rect();
    return m_isVertical ? r.h : r.w;
}

int DataGrid::CacheCount() const {
    const int c = Columns();
    // The extra views beyond the screenful: 10 items in 3 columns give 3 + 1 = 4, which
    // CacheUnitCount rounds up to 2 rows.
    return c + DataCount() % c;
}

int DataGrid::CacheUnitCount() const {
    if (!m_LayoutGroup) return 1;
    const int c = Columns();
    return (CacheCount() + c - 1) / c;
}

int DataGrid::DataUnitCount() const {
    if (!m_LayoutGroup) return DataCount();
    const int c = Columns();
    // Rounds up, so 10 items in 3 columns make 4 rows.
    return (DataCount() + c - 1) / c;
}

void DataGrid::SetData(std::vector<std::string> data) {
    m_data = std::move(data);
    // Without this, a view whose data index stays the same would keep the old string, since
    // UpdateView compares only indices.
    m_shown.assign(m_items.size(), kNone);  // every view is handed its item again
    // This must come before UpdateView and any call of SelectedData, which index m_data with the
    // selection.
    if (m_selectedData && *m_selectedData >= m_data.size()) m_selectedData.reset();
    UpdateView();
    if (autoSelectFirst && !m_data.empty()) {
        SelectIndex(0);
        if (!m_items.empty())
            if (auto* toggle = m_items.front()->GetComponent<Toggle>()) toggle->SetIsOn(true, false);
    } else if (m_data.empty()) {
        m_selectedData.reset();
        if (onItemSelected) onItemSelected(nullptr);
    }
}

const std::string* DataGrid::SelectedData() const {
    // The pointer leads into m_data, so it must not be kept beyond the next SetData.
    return m_selectedData ? &m_data[*m_selectedData] : nullptr;
}

void DataGrid::SelectIndex(std::optional<size_t> index) {
    // The callback fires only when the position changes, whereas a click in OnItemClick reports
    // every time.
    const bool changed = index != m_selectedData;
    m_selectedData = index;
    if (changed && onItemSelected) onItemSelected(SelectedData());
}

void DataGrid::Select(int index) {
    if (index < 0 || index >= DataCount()) return;
    SelectIndex(static_cast<size_t>(index));
    UpdateView();
}

void DataGrid::Select(const std::string* renderData) {
    if (!renderData) {
        SelectIndex(std::nullopt);
        UpdateView();
        return;
    }
    // The search is by value: of several equal strings the first is selected, and an unknown one
    // changes nothing.
    auto it = std::find(m_data.begin(), m_data.end(), *renderData);
    if (it == m_data.end()) return;
    SelectIndex(static_cast<size_t>(it - m_data.begin()));
    UpdateView();
}

void DataGrid::Remove(const std::string& item) {
    std::vector<std::string> rest = m_data;
    // Only the first equal string goes. The shortened copy passes through SetData, which also
    // brings the selection back into range and redraws every view.
    if (auto it = std::find(rest.begin(), rest.end(), item); it != rest.end()) rest.erase(it);
    SetData(std::move(rest));
}

void DataGrid::Enable(int index, bool isEnable) {
    if (index < 0 || static_cast<size_t>(index) >= m_items.size()) return;
    // The index counts views, not data: in loop mode view 0 shows the string at m_startIndex.
    ItemRender* view = m_items[static_cast<size_t>(index)];
    auto* toggle = view->GetComponent<Toggle>();
    if (!toggle) return;
    toggle->SetIsOn(isEnable, false);
    toggle->interactable = isEnable;
    if (auto* click = view->GetComponent<UGUIClickHandler>()) click->RemoveAllHandler(!isEnable);
    if (isEnable) AttachClick(view);
}

void DataGrid::ResetScrollPosition(bool top) {
    // The count is one past the last index, so the overload below moves to the end of the list.
    ResetScrollPosition(top ? 0 : DataCount());
}

void DataGrid::ResetScrollPosition(int index) {
    if (!m_scrollRect) return;
    MeasureItem();
    const int c = Columns();
    const int last = std::max(0, DataUnitCount() - m_viewItemCount);
    const int wanted = std::max(0, index) / c;
    const int row = std::clamp(wanted, 0, last);
    const float view = ViewSpace();
    // The position is the row's offset over the scrollable length. With 1000 rows of 100 in a view
    // of 500, row 10 gives 1000 / 99500, about 0.01.
    float p = static_cast<float>(row) * static_cast<float>(m_itemSpace) /
              std::max(view, static_cast<float>(DataUnitCount()) * m_itemSpace - view);
    // In the same example the last row that can stand at the top is 995; asking for row 998 is cut
    // to 995 and goes straight to the end.
    p = wanted != row ? 1.0f : std::clamp(p, 0.0f, 1.0f);
    m_startIndex = row * c;
    // Padding and views are moved to the target before the scroll position, so the target rows are
    // filled when it arrives there.
    UpdateView();
    if (m_isVertical)
        m_scrollRect->SetVerticalNormalizedPosition(1.0f - p);
    else
        m_scrollRect->SetHorizontalNormalizedPosition(p);
}

float DataGrid::verticalPos() const {
    return m_scrollRect ? m_scrollRect->verticalNormalizedPosition() : 0.0f;
}
void DataGrid::SetVerticalPos(float p) {
    if (m_scrollRect) m_scrollRect->SetVerticalNormalizedPosition(p);
}
float DataGrid::horizonPos() const {
    return m_scrollRect ? m_scrollRect->horizontalNormalizedPosition() : 0.0f;
}
void DataGrid::SetHorizonPos(float p) {
    if (m_scrollRect) m_scrollRect->SetHorizontalNormalizedPosition(p);
}

void DataGrid::Destroy() {
    // The two lists are emptied together to stay parallel; the view objects themselves are not
    // destroyed here.
    onItemSelected = nullptr;
    m_items.clear();
    m_shown.clear();
}

void DataGrid::OnScroll() {
    if (!useLoopItems || !m_scrollRect || m_itemSpace <= 0) return;
    // Vertical positions run from 1 at the top to 0 at the bottom, horizontal ones from 0 at the
    // left, so the latter are turned round to share one formula.
    const float p = m_isVertical ? m_scrollRect->verticalNormalizedPosition()
                                 : 1.0f - m_scrollRect->horizontalNormalizedPosition();
    // The whole list's extent: the content is the views and the padding that stands for the rest.
    const float content = static_cast<float>(DataUnitCount()) * m_itemSpace;
    const float view = ViewSpace();
    // With 100 rows of 100, a view of 500 and p at 0.5, this is (10000 - 4750 - 500) / 100 = 47.5,
    // so row 47 comes first.
    const int first = static_cast<int>(std::floor((content - (content - view) * p - view) / m_itemSpace));
    const int start = std::max(0, first * Columns());
    // Movement within a row ends here and costs no update of the views.
    if (start == m_startIndex) return;
    m_startIndex = start;
    UpdateView();
}

void DataGrid::UpdateView() {
    const int c = Columns();
    if (useLoopItems && m_LayoutGroup) {
        MeasureItem();
        if (!m_data.empty()) {
            // The start is cut so that the views end with the data: 1000 single-column rows, 5 in
            // view and 1 spare allow 994 at most. Multiplying the row by c keeps the start at the
            // beginning of a row.
            const int row =
                std::max(0, std::min(m_startIndex / c, DataUnitCount() - m_viewItemCount - CacheUnitCount()));
            m_startIndex = row * c;
        }
        const int top = (m_startIndex / c) * m_itemSpace;
        // The padding replaces the rows without views, keeping the content's length steady. In
        // that example start 0 leaves 994 rows below and start 994 leaves none; with the 6 views
        // both make 1000.
        const int bottom = std::max(
            0, m_itemSpace * (DataUnitCount() - CacheUnitCount()) - top - m_itemSpace * m_viewItemCount);
        RectOffset pad = m_oldPadding;
        if (m_isVertical) {
            pad.top = m_oldPadding.top + top;
            pad.bottom = m_oldPadding.bottom + bottom;
        } else {
            pad.left = m_oldPadding.left + top;
            pad.right = m_oldPadding.right + bottom;
        }
        m_LayoutGroup->SetPadding(pad);
    } else {
        m_startIndex = 0;
    }
    if (!m_goItemRender || !m_copy || !m_itemRenderType || m_data.empty() || !m_content) return;

    // In loop mode this is the screenful plus the spares, otherwise one view per string; the next
    // line keeps it from exceeding the data.
    const int wanted = useLoopItems ? m_viewItemCount * c + CacheCount() : DataCount();
    const size_t n = static_cast<size_t>(std::min(wanted, DataCount()));
    while (m_items.size() > n) {
        GameObject::Destroy(m_items.back()->gameObject);
        m_items.pop_back();
    }
    // New entries count as showing nothing, and KeepShownItems needs both lists at equal length.
    m_shown.resize(m_items.size(), kNone);
    KeepShownItems();
    for (size_t i = 0; i < n; ++i) {
        const size_t d = static_cast<size_t>(m_startIndex) + i;
        if (d >= m_data.size()) continue;
        if (i < m_items.size()) {
            ItemRender* view = m_items[i];
            if (m_shown[i] != static_cast<long>(d)) view->SetData(m_data[d]);
            m_shown[i] = static_cast<long>(d);
            // A reused view still carries the toggle state of its former item, so it is set anew
            // from the selection.
            if (useClickEvent || autoSelectFirst)
                if (auto* toggle = view->GetComponent<Toggle>()) toggle->SetIsOn(m_selectedData == d, false);
            continue;
        }
        GameObject* clone = m_copy(m_content->transform);
        if (!clone) return;
        clone->name = m_goItemRender->name;
        clone->SetActive(true);
        ItemRender* view = m_itemRenderType(clone);
        if (!clone->activeInHierarchy()) view->Init();
        // The owner is set before the data because a row such as BattlePassItem looks for its
        // dialog through it while taking its entry in.
        view->m_owner = this;
        view->SetData(m_data[d]);
        m_shown.push_back(static_cast<long>(d));
        if (useClickEvent) AttachClick(view);
        if (auto* toggle = clone->GetComponent<Toggle>(); toggle && m_toggleGroup) {
            toggle->SetGroup(m_toggleGroup);
            if (useLoopItems) toggle->transition = Selectable::Transition::None;
        }
        m_items.push_back(view);
    }
}

void DataGrid::KeepShownItems() {
    // A view already showing an item still on the screen keeps it at that item's place; only the
    // views that scrolled out are handed new items, so a scroll of one row redraws one row.
    const size_t count = m_items.size();
    std::vector<ItemRender*> order(count, nullptr);
    std::vector<long> shown(count, kNone);
    std::vector<size_t> spare;
    for (size_t k = 0; k < count; ++k) {
        // The place the item has after the scroll. If views show 10 to 15 and the start moves to
        // 11, the view of 10 gets -1 and becomes spare, while 11 to 15 move to places 0 to 4.
        const long at = m_shown[k] - m_startIndex;
        if (m_shown[k] != kNone && at >= 0 && static_cast<size_t>(at) < count &&
            !order[static_cast<size_t>(at)]) {
            order[static_cast<size_t>(at)] = m_items[k];
            shown[static_cast<size_t>(at)] = m_shown[k];
        } else {
            spare.push_back(k);
        }
    }
    // There are as many spare views as open places, so next cannot run past the end. Their entry
    // in shown stays kNone, which makes UpdateView give them new strings.
    for (size_t i = 0, next = 0; i < count; ++i)
        if (!order[i]) order[i] = m_items[spare[next++]];
    // The layout places children by sibling order, so this has to match the new order of the
    // views.
    for (size_t i = 0; i < count; ++i)
        if (order[i]->transform->GetSiblingIndex() != static_cast<int>(i))
            order[i]->transform->SetSiblingIndex(static_cast<int>(i));
    m_items = std::move(order);
    m_shown = std::move(shown);
}

void DataGrid::AttachClick(ItemRender* view) {
    // The handler holds the view rather than an index, because the same view shows different items
    // as the list scrolls.
    UGUIClickHandler::Get(view->gameObject)->AddHandler([this, view](GameObject*, PointerEventData&) {
        OnItemClick(view);
    });
}

void DataGrid::OnItemClick(ItemRender* view) {
    // The item is found by its text, so a click on one of several equal strings selects the first
    // of them.
    auto it = std::find(m_data.begin(), m_data.end(), view->m_renderData);
    if (it == m_data.end()) return;
    const size_t index = static_cast<size_t>(it - m_data.begin());
    // A click on the selected item could switch its toggle off, which the group permits in loop
    // mode; this turns it on again.
    if (useLoopItems && m_selectedData == index)
        if (auto* toggle = view->GetComponent<Toggle>()) toggle->SetIsOn(true, false);
    m_selectedData = index;
    if (onItemSelected) onItemSelected(SelectedData());
}
