/*
 * Flips one on/off value and passes each change on: first to the group, which turns the others
 * off, then to the checkmark, then, if asked, to the listeners. Toggle and group point at each
 * other, so leaving a group or being destroyed also unregisters the toggle.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

Toggle::~Toggle() {
    if (group_) group_->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_ == g) return;
    if (group_) group_->Unregister(this);
    group_ = g;
    if (!group_) return;
    group_->Register(this);
    if (isOn_) group_->NotifyToggleOn(this, true);
}

void Toggle::SetIsOn(bool on, bool sendCallback) {
    if (isOn_ == on) return;
    // The last toggle on in a group that forbids none stays on.
    if (!on && group_ && !group_->allowSwitchOff && group_->ActiveToggles().size() == 1) return;
    // Set before the group is told: the old toggle then counts two on and may go off.
    isOn_ = on;
    if (on && group_) group_->NotifyToggleOn(this, sendCallback);
    ShowCheckmark();
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::Start() {
    ShowCheckmark();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowCheckmark();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowCheckmark() {
    if (graphic) graphic->SetTint({1, 1, 1, isOn_ ? 1.0f : 0.0f});
}
