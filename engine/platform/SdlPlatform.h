#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/PlatformBackend.h"

class GLRenderer;
class SdlInput;
struct SDL_Window;

// The desktop window: SDL2 with an OpenGL ES 3.0 context, resizable, F11 for full screen, vsync
// when the driver offers it and sleep-paced frames when it does not. Frames take real time; the
// GL renderer draws each one in EndFrame before the swap, unless it would look as the last one did.
class SdlPlatform : public PlatformBackend {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        bool vsync = true;
        int msaa = 4;           // samples of the 3D; 0 for none
        float anisotropy = -1;  // texture filtering along slants; below 1 the renderer's choice
        std::string title = "Pinfall";
    };

    explicit SdlPlatform(Options options);
    ~SdlPlatform() override;

    std::string name() const override { return "sdl"; }
    bool headless() const override { return false; }
    bool Init() override;
    void Poll(InputState& state) override;
    bool WantsQuit() const override { return quit_; }
    float NextFrameDelta() override;
    void EndFrame() override;
    int screenWidth() const override { return pixelW_; }
    int screenHeight() const override { return pixelH_; }

    GLRenderer* renderer() const { return renderer_.get(); }
    SDL_Window* window() const { return window_; }
    void ToggleFullscreen();

private:
    bool CreateWindowAndContext();
    void OpenInputDevices();
    void UpdateSizes();
    // Seconds: frames shorter than this are slept out (Application::targetFrameRate, read each frame).
    double FrameFloor() const;

    Options options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // the SDL_GLContext
    std::unique_ptr<GLRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    bool quit_ = false;
    bool sdlStarted_ = false;
    bool devicesOpened_ = false;
    int pixelW_ = 0, pixelH_ = 0;
    std::uint64_t lastFrame_ = 0;
    // A frame that would look as the last drawn one is not drawn (the window keeps its picture),
    // and while the screen stays still the loop slows down; anything that moves brings both back.
    std::optional<std::uint64_t> lastSignature_;
    std::uint64_t lastDrawn_ = 0;
    bool still_ = false;
    bool exposed_ = true;  // the window must be drawn whatever the signature says
    bool vsync_ = false;
    int refreshRate_ = 60;
};
