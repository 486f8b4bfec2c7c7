#pragma once
#include "engine/runtime/Component.h"

// The lobby scene's start-up component. When it is created (before any component of the scene
// starts) it loads the save file (once per run), sets the frame rate and keeps the screen awake,
// computes the screen scale and fills the global state from the saved data, or creates the
// first-run state when there is none.
class DataInit : public Component {
public:
    void Awake() override;

    // Fills GlobalVariable's screen scaling from the screen size against the 1080 x 1920 reference.
    static void ScreenScale();
    static void ScreenScale(int width, int height);
    // The profile, battle pass, settings and claims from the store, or the first-run state.
    static void Init();
};
