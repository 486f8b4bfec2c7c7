#pragma once
#include "engine/runtime/Component.h"

class CanvasGroup;

// The splash screen over the lobby, shown on the first lobby load of a run until the player taps
// its play control.
class Splash : public Component {
public:
    GameObject* lobby = nullptr;  // the lobby's main panel, shown when the splash goes

    // Seconds of the closing fade.
    static constexpr float kCloseSeconds = 0.3f;

    void Start() override;
    // The play control: closes the splash and shows the lobby panel.
    void PlayGame();
};
