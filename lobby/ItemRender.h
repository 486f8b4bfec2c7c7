#pragma once
#include <string>

#include "engine/runtime/Component.h"

class DataGrid;

// What an item view of a DataGrid shows: one data item, the entry text of its row.
class IDataRender {
public:
    virtual ~IDataRender() = default;
    virtual void OnSetData(const std::string& data) = 0;
};

// The base of a DataGrid's item views. The list makes one view per visible row from its template
// and hands each the data item it is to show.
class ItemRender : public Component, public IDataRender {
public:
    std::string m_renderData;
    DataGrid* m_owner = nullptr;

    // Runs once when the view is made, before its first data (when it wakes, or from the list
    // when it is made inactive).
    virtual void Init() = 0;
    void Awake() override { Init(); }

    void SetData(const std::string& data) {
        m_renderData = data;
        OnSetData(data);
    }
};
