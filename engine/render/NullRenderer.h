#pragma once
#include "engine/render/Renderer.h"

// Draws nothing: headless runs, where scenes, cameras and UI still work but no pixels exist.
class NullRenderer : public Renderer {
public:
    std::string name() const override { return "null"; }
    void Render(int, int) override {}
    std::shared_ptr<Texture2D> Capture(int, int) override { return nullptr; }
};
