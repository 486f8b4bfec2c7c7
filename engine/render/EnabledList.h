#pragma once
#include <algorithm>
#include <vector>

// The enabled instances of one component type, in the order they were enabled: components add
// themselves in OnEnable and leave in OnDisable and their destructor, so the renderer walks only
// what can be drawn and never a dead pointer.
template <class T>
class EnabledList {
public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};
