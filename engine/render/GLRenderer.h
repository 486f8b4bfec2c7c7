#pragma once
#include <memory>

#include "engine/render/Renderer.h"

// The OpenGL ES 3.0 renderer. Per camera: a lacquered-floor pass (objects above a mirror
// material drawn mirrored, limited to the floor by the stencil), the opaque surfaces front to
// back, blob shadows, transparent and additive surfaces back to front, then the particles. Over
// all cameras: the 2D overlay (batched triangles under scissor clips, text from a glyph atlas),
// then the screen-space particles. Needs a current GLES 3 context from Init on.
class GLRenderer : public Renderer {
public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int highlightsCulled = 0;  // draws of a material with a highlight that could not show
    };

    GLRenderer();
    ~GLRenderer() override;

    // Builds the programs; false (logged) when the context cannot run them. `anisotropy` is the
    // texture filtering's most samples along a slant (1 for none); below 1 it is chosen for the
    // driver: 8 on a graphics chip, none on a software rasterizer, where it costs whole frames.
    // `samples` above 1: the cameras draw into the renderer's own multisampled target, which is
    // resolved into the (single-sampled) window before the 2D overlay; the overlay's sprites and
    // text are drawn at one sample, where they look the same and cost a quarter. Where the driver
    // cannot make such a target the frame is drawn at one sample.
    bool Init(float anisotropy = -1, int samples = 0);
    // True when the driver draws on the processor (Mesa's llvmpipe and its kin).
    bool softwareRasterizer() const;
    std::string name() const override { return "gles3"; }
    void Render(int width, int height) override;
    // Builds the frame's 2D overlay (Render then draws that one) and signs the frame.
    std::optional<uint64_t> Signature(int width, int height) override;
    std::shared_ptr<Texture2D> Capture(int width, int height) override;
    const Stats& lastFrameStats() const;
    // Where the frame goes in a framebuffer wider than it: `x` pixels from the left of one
    // `fullWidth` wide, the rest cleared black. 0 and 0 (the default): the whole framebuffer.
    void SetPlacement(int x, int fullWidth);
    // Whether the 2D overlay leaves out what its own opaque quads hide (on by default). The
    // picture is the same either way; off, a test or a tool can show that.
    void SetOverlayCull(bool on);
    // Whether a lit mesh whose highlight cannot show this frame is drawn by the program without
    // one (on by default); off, a test or a tool can show the picture is the same.
    void SetHighlightCull(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
