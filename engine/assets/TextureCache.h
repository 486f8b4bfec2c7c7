#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"

// Pictures made by code, kept on disk between runs of one build of the program: a generated
// texture is written to the cache folder once and read back on later starts instead of being made
// again (reading is many times faster than painting). Off, so that every picture is made afresh,
// until a folder is given. A damaged or foreign file is ignored and made again.
class TextureCache {
public:
    // The folder of this build's pictures ("" turns the cache off). Sibling folders whose names
    // start with the same prefix up to the last '-' (pictures of other builds) are removed.
    static void Use(const std::string& folder);
    static bool enabled();

    // The texture cached under `key`, else made by `make` (and cached), read or made the first time
    // its size or pixels are asked for (see Texture2D::Deferred). Only pixels and size are kept; the
    // caller sets the texture's name and sampling.
    // A size known in advance is passed on to Texture2D::Deferred.
    static std::shared_ptr<Texture2D> Fetch(const std::string& key, std::function<Texture2D()> make,
                                            int knownWidth = 0, int knownHeight = 0);
};
