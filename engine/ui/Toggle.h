#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class ToggleGroup;

// An on/off switch: a click flips it, onValueChanged reports the new value, and the checkmark
// graphic shows while it is on. In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Graphic* graphic = nullptr;  // the checkmark
    UIEvent<bool> onValueChanged;

    ~Toggle() override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on, bool sendCallback = true);
    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* g);

    void Start() override;
    void LateUpdate() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    friend class ToggleGroup;
    void ShowCheckmark();
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};
