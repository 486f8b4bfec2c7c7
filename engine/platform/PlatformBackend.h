#pragma once
#include <string>

#include "engine/input/InputBackend.h"

// What the main loop needs from the machine it runs on: events and input, the frame delta, the
// end-of-frame hook (draw and present) and the screen size. Input::SetBackend takes the platform
// itself, so Poll (the InputBackend part) pumps the window's events once a frame.
class PlatformBackend : public InputBackend {
public:
    virtual std::string name() const = 0;
    virtual bool headless() const = 0;
    // Opens what the backend needs (window, context); false when it cannot run.
    virtual bool Init() = 0;
    // The window was closed or the system asked the program to end.
    virtual bool WantsQuit() const = 0;
    // Seconds the coming frame covers (a window backend measures and paces; headless is fixed).
    virtual float NextFrameDelta() = 0;
    // After the frame: draw and present.
    virtual void EndFrame() = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};
