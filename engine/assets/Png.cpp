/*
 * Converts between in-memory RGBA8 textures and PNG bytes through libpng's simplified png_image
 * interface. Save is Encode followed by a file write, and Load is a read of the whole file
 * followed by Decode. No state is kept between calls. Failures are logged where they happen and
 * come back as an empty vector, null or false, so callers test the result.
 */
#include "engine/assets/Png.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/Debug.h"

std::vector<uint8_t> Png::Encode(const Texture2D& tex) {
    if (tex.width() <= 0 || tex.height() <= 0 ||
        tex.pixels().size() != static_cast<size_t>(tex.width()) * tex.height() * 4) {
        Debug::LogWarning("Png::Encode: texture '" + tex.name + "' has no valid pixels");
        return {};
    }
    png_image image;
    // libpng expects the struct zeroed with the version set; a null inner pointer also lets
    // png_image_free do nothing.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(tex.width());
    image.height = static_cast<png_uint_32>(tex.height());
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer this call just reports the size needed. The stride of 0 means tightly
    // packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, tex.pixels().data(), 0, nullptr)) {
        Debug::LogWarning(std::string("Png::Encode: ") + image.message);
        png_image_free(&image);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, tex.pixels().data(), 0, nullptr)) {
        Debug::LogWarning(std::string("Png::Encode: ") + image.message);
        png_image_free(&image);
        return {};
    }
    // The second call sets size to the bytes really written, so the vector is cut to that.
    out.resize(size);
    return out;
}

std::shared_ptr<Texture2D> Png::Decode(const uint8_t* data, size_t size) {
    // The length is tested before png_sig_cmp, which reads 8 bytes.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        Debug::LogWarning("Png::Decode: not a PNG picture");
        return nullptr;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        Debug::LogWarning(std::string("Png::Decode: ") + image.message);
        png_image_free(&image);
        return nullptr;
    }
    // The header alone has been read here, so an oversized picture is turned away before its
    // pixels are allocated. The largest accepted one takes 8192 x 8192 x 4 bytes, or 256 MiB.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        Debug::LogWarning("Png::Decode: picture size " + std::to_string(image.width) + " x " +
                          std::to_string(image.height) + " refused");
        png_image_free(&image);
        return nullptr;
    }
    // Asking for RGBA makes libpng expand grey, palette and RGB files to four channels, which
    // matches the buffer Texture2D allocates.
    image.format = PNG_FORMAT_RGBA;
    auto tex = std::make_shared<Texture2D>(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, tex->pixels().data(), 0, nullptr)) {
        Debug::LogWarning(std::string("Png::Decode: ") + image.message);
        png_image_free(&image);
        return nullptr;
    }
    return tex;
}

bool Png::Save(const std::string& path, const Texture2D& tex) {
    std::vector<uint8_t> bytes = Encode(tex);
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open also fails the write, so one test covers both.
    if (!f) {
        Debug::LogWarning("Png::Save: cannot write " + path);
        return false;
    }
    return true;
}

std::shared_ptr<Texture2D> Png::Load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        Debug::LogWarning("Png::Load: cannot read " + path);
        return nullptr;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto tex = Decode(bytes);
    if (tex) tex->name = path;
    return tex;
}
