/*
 * One static pointer names the field being typed into, so activating a field first ends the edit
 * of the one before it. While focused, Update builds an edited copy of the text each frame and
 * hands it to SetText, which cuts it to the limit, stores it and reports it only when it differs.
 * SetText and both focus changes call Show to bring the text and placeholder components up to
 * date.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/Utf8.h"

namespace {
// Typed text without control characters (a one-line field keeps no newlines or tabs).
std::string Printable(const std::string& s) {
    // The cast to unsigned keeps bytes from 0x80 up, so multi-byte UTF-8 characters pass whole; as
    // signed chars they would be negative and dropped.
    std::string out;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out;
}

bool IsSelfOrChild(GameObject* hit, const GameObject* self) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == self) return true;
    return false;
}
}  // namespace

InputField::~InputField() {
    if (focused_ == this) focused_ = nullptr;
}

std::string InputField::Limited(const std::string& s) const {
    return characterLimit > 0 ? Utf8::Prefix(s, static_cast<size_t>(characterLimit)) : s;
}

void InputField::SetText(const std::string& value) {
    std::string v = Limited(value);
    // Compared after cutting, so typing into a full field reports nothing, and neither do the idle
    // frames on which Update passes the same text again.
    if (v == text_) return;
    text_ = v;
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ == this) return;
    if (focused_) focused_->DeactivateInputField();
    focused_ = this;
    Show();
}

void InputField::DeactivateInputField() {
    if (focused_ != this) return;
    // Cleared before Show so the bar goes, and before onEndEdit so a handler already sees the
    // field unfocused.
    focused_ = nullptr;
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::Start() {
    Show();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (interactable && CanvasGroup::AllowsInteraction(transform)) ActivateInputField();
}

void InputField::Update() {
    if (!isFocused()) return;
    if (Input::GetMouseButtonDown(0)) {
        Vector3 p = Input::mousePosition();
        if (!IsSelfOrChild(UIRaycaster::Raycast({p.x, p.y}), gameObject)) {
            DeactivateInputField();
            return;
        }
    }
    std::string edited = text_;
    // Backspace acts before the typed characters: "ab" with Backspace and "c" in one frame becomes
    // "ac".
    if (Input::GetKeyDown(KeyCode::Backspace)) Utf8::PopBack(edited);
    edited += Printable(Input::inputString());
    SetText(edited);
    // Comes after SetText so that onEndEdit carries what was typed in this same frame.
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::Show() {
    // A bar after the text marks the field being typed into.
    if (textComponent) textComponent->SetText(text_ + (isFocused() ? "|" : ""));
    if (placeholder) placeholder->SetEnabled(text_.empty() && !isFocused());
}
