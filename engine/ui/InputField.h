#pragma once
#include <string>

#include "engine/runtime/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

class Graphic;
class Text;

// A one-line text box. A click gives it the keyboard: typed text (Input's inputString) is added up
// to characterLimit characters (0: no limit), Backspace removes the last one, and Return or a
// press anywhere else ends the edit. The placeholder shows while the text is empty.
class InputField : public Component, public IPointerClickHandler {
public:
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    int characterLimit = 0;
    bool interactable = true;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    ~InputField() override;

    const std::string& text() const { return text_; }
    // Cut to the limit; reports a change through onValueChanged.
    void SetText(const std::string& value);
    bool isFocused() const { return focused_ == this; }
    void ActivateInputField();
    void DeactivateInputField();

    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    std::string Limited(const std::string& s) const;
    void Show();
    static inline InputField* focused_ = nullptr;
    std::string text_;
};
