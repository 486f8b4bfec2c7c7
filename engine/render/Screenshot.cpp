#include "engine/render/Screenshot.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/render/Renderer.h"

bool Screenshot::Capture(const std::string& path, int width, int height) {
    Renderer* r = Renderer::active();
    auto image = r ? r->Capture(width, height) : nullptr;
    if (!image) {
        Debug::LogWarning("Screenshot: the " + std::string(r ? r->name() : "missing") + " renderer has no pixels");
        return false;
    }
    return WritePng(path, *image);
}

bool Screenshot::WritePng(const std::string& path, const Texture2D& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4)
        return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Debug::LogWarning("Screenshot: cannot write " + path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_bytep> rows(static_cast<size_t>(image.height));
        for (int y = 0; y < image.height; ++y)
            rows[y] = const_cast<png_bytep>(&image.pixels[static_cast<size_t>(y) * image.width * 4]);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    std::fclose(f);
    if (!ok) Debug::LogWarning("Screenshot: PNG encoding failed for " + path);
    return ok;
}
