/*
 * A drag sets isDrag, which holds the easing back; its end chooses the nearest page as the target,
 * and Update then moves the view towards that target. The page buttons and SetCurrentPageIndex
 * change only the target, so they use the same easing. Pages are counted on Awake and on each
 * enable, so children added in between are not known until the next enable.
 */
#include "lobby/UUICenterOnChild.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/ScrollRect.h"

void UUICenterOnChild::Awake() {
    if (!scrollRect) scrollRect = GetComponent<ScrollRect>();
    CountPages();
}

void UUICenterOnChild::OnEnable() {
    CountPages();
}

void UUICenterOnChild::CountPages() {
    pageCount = uUIGrid ? uUIGrid->childCount() : 0;
    pageArray.assign(static_cast<size_t>(pageCount), 0.0f);
    // A single page stands at 0 rather than at 0 / 0.
    for (int i = 0; i < pageCount && pageCount > 1; ++i)
        pageArray[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(pageCount - 1);
    // The page shown may no longer exist after a recount: index 4 becomes 2 when three pages
    // remain.
    currentPage = std::clamp(currentPage, 0, std::max(0, pageCount - 1));
    targetPagePosition = pageArray.empty() ? 0.0f : pageArray[static_cast<size_t>(currentPage)];
}

void UUICenterOnChild::Update() {
    if (!scrollRect) return;
    if (isDrag) return;
    const float now = scrollRect->horizontalNormalizedPosition();
    // The cap keeps a long frame from overshooting: at speed 8, any frame of 0.125 seconds or more
    // lands on the target.
    const float t = std::min(1.0f, scrollSpeed * Time::unscaledDeltaTime);
    scrollRect->SetHorizontalNormalizedPosition(now + (targetPagePosition - now) * t);
}

void UUICenterOnChild::OnBeginDrag(PointerEventData&) {
    isDrag = true;
}

void UUICenterOnChild::OnEndDrag(PointerEventData&) {
    isDrag = false;
    if (pageArray.empty() || !scrollRect) return;
    const float now = scrollRect->horizontalNormalizedPosition();
    int nearest = 0;
    // The strict comparison gives the lower page when two are equally near.
    for (int i = 1; i < pageCount; ++i)
        if (std::abs(pageArray[static_cast<size_t>(i)] - now) <
            std::abs(pageArray[static_cast<size_t>(nearest)] - now))
            nearest = i;
    currentPage = nearest;
    targetPagePosition = pageArray[static_cast<size_t>(nearest)];
    // Leftover scroll speed would work against the easing in Update.
    scrollRect->StopMovement();
}

void UUICenterOnChild::ToLeft() {
    if (currentPage > 0) SetCurrentPageIndex(currentPage - 1);
}

void UUICenterOnChild::ToRight() {
    if (currentPage + 1 < pageCount) SetCurrentPageIndex(currentPage + 1);
}

void UUICenterOnChild::SetCurrentPageIndex(int index) {
    if (pageArray.empty()) return;
    currentPage = std::clamp(index, 0, pageCount - 1);
    targetPagePosition = pageArray[static_cast<size_t>(currentPage)];
}
