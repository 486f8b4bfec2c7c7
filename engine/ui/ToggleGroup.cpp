/*
 * Holds raw pointers to its toggles in the order they joined, and switches the others off through
 * their own SetIsOn. Toggles add and remove themselves through SetGroup and their destructor.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

ToggleGroup::~ToggleGroup() {
    // Toggles that outlive the group must not call Unregister on it.
    for (Toggle* t : toggles_) t->group_ = nullptr;
}

void ToggleGroup::Start() {
    if (!allowSwitchOff && !toggles_.empty() && !AnyTogglesOn()) toggles_.front()->SetIsOn(true);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool allow = allowSwitchOff;
    // Lifts the rule for the loop, or the last toggle on would refuse to go off.
    allowSwitchOff = true;
    // A copy, since listeners may change toggles_ meanwhile.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->SetIsOn(false, sendCallback);
    allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != on && t->isOn()) t->SetIsOn(false, sendCallback);
}
