/*
 * Asks the active renderer for a fresh image and saves it as PNG; having no renderer and having
 * one without pixels end in the same warning.
 */
#include "engine/render/Screenshot.h"

#include "engine/assets/Png.h"
#include "engine/platform/Debug.h"
#include "engine/render/Renderer.h"

bool Screenshot::Capture(const std::string& path, int width, int height) {
    Renderer* r = Renderer::active();
    auto image = r ? r->Capture(width, height) : nullptr;
    if (!image) {
        Debug::LogWarning("Screenshot: the " + std::string(r ? r->name() : "missing") +
                          " renderer has no pixels");
        return false;
    }
    return Png::Save(path, *image);
}
