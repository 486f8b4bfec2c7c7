#pragma once
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/ui/EventHandlers.h"

class ScrollRect;

// Makes a horizontal scroll view settle on whole pages: the children of `uUIGrid` are the pages,
// page i sits at the normalized position i / (pages - 1), and after a drag the view eases onto
// the nearest page.
// It sits on the scroll view's object, which receives the drags.
class UUICenterOnChild : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    float scrollSpeed = 8.0f;
    Transform* uUIGrid = nullptr;
    ScrollRect* scrollRect = nullptr;
    std::vector<float> pageArray;  // each page's normalized horizontal position
    float targetPagePosition = 0;
    bool isDrag = false;
    int pageCount = 0;
    int currentPage = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void ToLeft();
    void ToRight();
    int GetCurrentPageIndex() const { return currentPage; }
    // Out-of-range indexes are held to the first or last page.
    void SetCurrentPageIndex(int index);
    int GetTotalPages() const { return pageCount; }

private:
    void CountPages();
};
