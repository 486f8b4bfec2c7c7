#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Texture2D.h"

// Draws a frame: every enabled camera's view of the loaded scenes in depth order, then the 2D
// overlay (the UI) and the screen-space particles. The window backend owns one and calls Render
// before presenting; headless runs use the null renderer.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual std::string name() const = 0;
    // Draws into the current framebuffer of this size in pixels.
    virtual void Render(int width, int height) = 0;
    // What the next Render would show, as a number that stays the same while the picture would
    // (FrameSignature); none when this renderer cannot tell, and every frame must be drawn.
    virtual std::optional<uint64_t> Signature(int /*width*/, int /*height*/) { return std::nullopt; }
    // Draws the current state once more and reads it back (row 0 on top); null when this renderer
    // keeps no pixels.
    virtual std::shared_ptr<Texture2D> Capture(int width, int height) = 0;

    // The renderer of this run (observed, not owned); null before one is set.
    static Renderer* active() { return active_; }
    static void SetActive(Renderer* r) { active_ = r; }

private:
    static inline Renderer* active_ = nullptr;
};
