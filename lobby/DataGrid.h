#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/runtime/Component.h"
#include "engine/ui/LayoutGroup.h"

class ItemRender;
class RectTransform;
class ScrollRect;
class ToggleGroup;

// A scrolling list (or grid) of data items, one item view per shown item made from a template.
// In loop mode only the views a screenful needs exist (plus a margin of rows); they are handed
// new items as the list scrolls, while the layout's padding stands in for the rows that have no
// view, so the content and its scroll bar keep the size of the whole list.
// It sits on the scroll view's content holder or above it: the layout group is found among its
// children (or on itself) and the scroll view among its parents (or on itself).
class DataGrid : public Component {
public:
    bool useLoopItems = false;
    bool useClickEvent = true;
    bool autoSelectFirst = true;
    std::function<void(const std::string* selected)> onItemSelected;

    void Awake() override;
    void Start() override;

    // Makes a copy of the view template under a parent (screens are built in code, so a copy is
    // built the way the template was).
    using Copier = std::function<GameObject*(Transform* parent)>;

    // The view template (measured for the row extent), how to copy it, and the view class (an
    // ItemRender) each copy gets.
    template <class T>
    void SetItemRender(GameObject* goItemRender, Copier copy) {
        static_assert(std::is_base_of_v<ItemRender, T>, "item views are ItemRenders");
        SetItemRender(goItemRender, std::move(copy),
                      [](GameObject* go) -> ItemRender* { return go->AddComponent<T>(); });
    }

    void SetData(std::vector<std::string> data);
    const std::vector<std::string>& Data() const { return m_data; }
    const std::vector<ItemRender*>& ItemRenders() const { return m_items; }
    const std::string* SelectedData() const;
    void Select(int index);
    // Selects the item equal to `renderData`, or clears the selection with null; an item not in
    // the data changes nothing.
    void Select(const std::string* renderData);
    void Remove(const std::string& item);
    // Turns view `index`'s toggle on or off and lets it be tapped or not.
    void Enable(int index, bool isEnable);
    void ResetScrollPosition(bool top);
    void ResetScrollPosition(int index);
    void UpdateView();
    float verticalPos() const;
    void SetVerticalPos(float p);
    float horizonPos() const;
    void SetHorizonPos(float p);
    // Forgets the selection callback and the views (without destroying them).
    void Destroy();

    // Derived sizes, along the scroll axis.
    float ContentSpace() const;
    float ViewSpace() const;
    int DataCount() const { return static_cast<int>(m_data.size()); }
    int CacheCount() const;
    int CacheUnitCount() const;
    int DataUnitCount() const;

    // The index of the data item the first view shows.
    int startIndex() const { return m_startIndex; }
    int itemSpace() const { return m_itemSpace; }
    int viewItemCount() const { return m_viewItemCount; }

private:
    using Factory = std::function<ItemRender*(GameObject*)>;
    void SetItemRender(GameObject* goItemRender, Copier copy, Factory factory);
    int Columns() const;  // the grid's fixed count, or 1
    void OnScroll();
    void OnItemClick(ItemRender* view);
    void SelectIndex(std::optional<size_t> index);
    void AttachClick(ItemRender* view);
    void MeasureItem();
    void KeepShownItems();
    static constexpr long kNone = -1;

    std::vector<std::string> m_data;
    GameObject* m_goItemRender = nullptr;
    Copier m_copy;
    Factory m_itemRenderType;
    std::vector<ItemRender*> m_items;
    std::vector<long> m_shown;  // the data index each view shows
    std::optional<size_t> m_selectedData;
    RectTransform* m_content = nullptr;
    LayoutGroup* m_LayoutGroup = nullptr;
    RectOffset m_oldPadding;
    ToggleGroup* m_toggleGroup = nullptr;
    ScrollRect* m_scrollRect = nullptr;
    RectTransform* m_tranScrollRect = nullptr;
    bool m_isVertical = true;
    int m_itemSpace = 1;
    int m_viewItemCount = 1;
    int m_startIndex = 0;
};
