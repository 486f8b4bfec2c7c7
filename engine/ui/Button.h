#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

// Calls onClick when pressed and released on it while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};
