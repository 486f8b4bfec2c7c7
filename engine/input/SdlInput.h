#pragma once
#include <SDL.h>

#include <vector>

#include "engine/input/InputState.h"

// Turns SDL's events into the InputState the game reads. The mouse and touch fingers are the
// primary pointer (a mouse press counts as one touch; touches count real fingers), positions are
// pixels with y up from the bottom edge; arrows, A/D, a gamepad's d-pad and left stick feed
// "Horizontal"; the accelerometer (where SDL finds one) gives the tilt; Escape, Android's back key
// and a gamepad's B or Back are Escape.
class SdlInput {
public:
    SdlInput() = default;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    ~SdlInput();

    // The window's size in points (what mouse events use) and its drawable in pixels.
    // The window's size in its own units and in pixels, and where in it (in pixels from the left)
    // the game's screen begins: pointers are reported relative to that screen.
    void SetSizes(int windowW, int windowH, int pixelW, int pixelH, int screenX = 0);
    void Handle(const SDL_Event& e, InputState& s);
    // Once a frame after the events: what is read rather than sent (stick, accelerometer).
    void Sample(InputState& s);
    // Lets go of everything held (focus lost: the releases would never arrive).
    void ReleaseAll(InputState& s);
    // Opens the first gamepad and the accelerometer, if there are any.
    void OpenDevices();

    static KeyCode MapKey(SDL_Keycode key);

private:
    Vector2 MousePixel(int x, int y) const;
    Vector2 FingerPixel(float x, float y) const;
    void UpdateTouchCount(InputState& s) const;

    int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
    int screenX_ = 0;                    // where the game's screen begins in the window, in pixels
    std::vector<SDL_FingerID> fingers_;  // down, oldest first; the oldest is the pointer
    bool mouseHeld_ = false;
    SDL_GameController* pad_ = nullptr;
    SDL_Sensor* accelerometer_ = nullptr;
};
