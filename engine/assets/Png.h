#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"

// PNG encoding and decoding of RGBA8 textures (screenshots, the art viewer, downloaded pictures).
// Bad data is logged and yields an empty result; nothing throws.
class Png {
public:
    // Pictures wider or taller than this are refused rather than decoded.
    static constexpr int kMaxSide = 8192;

    static std::vector<uint8_t> Encode(const Texture2D& tex);
    static std::shared_ptr<Texture2D> Decode(const uint8_t* data, size_t size);
    static std::shared_ptr<Texture2D> Decode(const std::vector<uint8_t>& bytes) {
        return Decode(bytes.data(), bytes.size());
    }

    static bool Save(const std::string& path, const Texture2D& tex);
    static std::shared_ptr<Texture2D> Load(const std::string& path);
};
