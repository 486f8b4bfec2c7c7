#pragma once
#include "engine/math/Vector.h"
#include "engine/runtime/Component.h"
#include "engine/ui/EventHandlers.h"

class Graphic;

// The base of widgets a person presses. It is interactable when its own flag and every
// CanvasGroup above it allow; it tints its target graphic while pressed or disabled, and can
// shrink its object while pressed.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Graphic* targetGraphic = nullptr;  // the object's own graphic when left unset
    float pressedScale = 1.0f;         // below 1: shrink while pressed

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void RefreshVisual();

private:
    void Unpress();
    bool pressed_ = false;
    bool scaled_ = false;
    Vector3 restScale_;
};
