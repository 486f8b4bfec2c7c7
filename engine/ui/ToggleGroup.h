#pragma once
#include <vector>

#include "engine/runtime/Component.h"

class Toggle;

// Keeps at most one of its toggles on; unless allowSwitchOff, the one that is on cannot be
// switched off by clicking it, and at start the first toggle comes on if none is.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    ~ToggleGroup() override;
    void Start() override;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // Turns the others off after t came on.
    void NotifyToggleOn(Toggle* t, bool sendCallback);
    std::vector<Toggle*> toggles_;
};
