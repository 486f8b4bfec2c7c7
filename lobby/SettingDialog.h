#pragma once
#include "engine/assets/Texture2D.h"
#include "engine/runtime/Component.h"

class Image;
class RectTransform;

// The settings dialog: a music switch and a sound switch, each saved when flipped.
class SettingDialog : public Component {
public:
    Image* musicBg = nullptr;  // the two switch backgrounds
    Image* soundBg = nullptr;
    RectTransform* musicBlock = nullptr;  // the two switch knobs
    RectTransform* soundBlock = nullptr;
    // The switch background pictures, on and off.
    Sprite on;
    Sprite off;

    static constexpr float kKnobOnX = 270.0f;
    static constexpr float kKnobOffX = 190.0f;

    void Start() override;
    void TurnOnOrOffMusic();
    void TurnOnOrOffSound();
    void CloseDialog();

private:
    void DrawMusic();
    void DrawSound();
};
