/*
 * Decodes PNG or JPEG bytes in memory to RGBA and hands the pixels to a texture. LoadImage chooses
 * the decoder by the leading signature bytes, and both decoders check the dimensions in the header
 * before they allocate pixels. Decoding fills a local buffer, so the texture is replaced only
 * after success.
 */
#include "engine/assets/ImageConversion.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace {
bool DecodePng(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    if (image.width == 0 || image.height == 0 || image.width > ImageConversion::kMaxSide ||
        image.height > ImageConversion::kMaxSide) {
        png_image_free(&image);
        return false;
    }
    // The format has to be set before PNG_IMAGE_SIZE, which depends on it. It also makes libpng
    // convert grey, palette or opaque images to four channels.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

// libjpeg reports a broken file by calling error_exit, which must not return: it jumps back into
// DecodeJpeg. Only plain C state lives between the jump and its target.
struct JpegErrors {
    // Must stay the first member: libjpeg keeps a pointer to it, and JpegFail casts that pointer
    // back to JpegErrors.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}
// Replaces libjpeg's default handler, which prints messages to stderr.
void JpegQuiet(j_common_ptr) {}

// The image as RGB rows, top row first.
bool DecodeJpegRows(const std::string& bytes, std::vector<uint8_t>& rgb, int& width, int& height) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFail;
    errors.manager.output_message = JpegQuiet;
    // Armed before the decoder is created, so a libjpeg error resumes here with the value 1. The
    // pixel vector belongs to the caller, so the jump skips no destructor of this function.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
        info.image_width > ImageConversion::kMaxSide || info.image_height > ImageConversion::kMaxSide) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Reading the header fills in a default colour space, so the override comes after it and
    // before decompression starts. RGB output is what the three bytes per pixel below rely on.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // Sized before any row is read, so the jump target never sees a half-grown buffer.
    rgb.resize(static_cast<size_t>(info.output_width) * info.output_height * 3);
    // jpeg_read_scanlines advances output_scanline, so the row pointer is worked out afresh for
    // each call.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &rgb[static_cast<size_t>(info.output_scanline) * info.output_width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool DecodeJpeg(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> rgb;
    if (!DecodeJpegRows(bytes, rgb, width, height)) return false;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
        rgba[i * 4] = rgb[i * 3];
        rgba[i * 4 + 1] = rgb[i * 3 + 1];
        rgba[i * 4 + 2] = rgb[i * 3 + 2];
        // JPEG carries no alpha, so every pixel is made opaque.
        rgba[i * 4 + 3] = 255;
    }
    return true;
}
}  // namespace

bool ImageConversion::LoadImage(Texture2D& texture, const std::string& bytes) {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool ok = false;
    if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        ok = DecodePng(bytes, width, height, rgba);
    } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xff\xd8\xff") == 0) {
        ok = DecodeJpeg(bytes, width, height, rgba);
    }
    if (!ok) return false;
    texture.Replace(width, height, std::move(rgba));
    return true;
}
