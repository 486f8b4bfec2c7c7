#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(transform);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    Unpress();
}

void Selectable::LateUpdate() {
    // Polled, because the public fields and the CanvasGroups above can change without a call here.
    RefreshVisual();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    if (pressedScale != 1.0f && !scaled_) {
        restScale_ = transform->localScale();
        transform->SetLocalScale({restScale_.x * pressedScale, restScale_.y * pressedScale, restScale_.z});
        scaled_ = true;
    }
    RefreshVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
    Unpress();
}

void Selectable::Unpress() {
    pressed_ = false;
    if (scaled_) {
        transform->SetLocalScale(restScale_);
        scaled_ = false;
    }
    RefreshVisual();
}

void Selectable::RefreshVisual() {
    if (!targetGraphic) return;
    Color tint = Color::white();
    if (transition == Transition::ColorTint)
        tint = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    targetGraphic->SetTint(tint);
}
