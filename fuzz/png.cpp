// Feeds arbitrary bytes to the PNG decoder (downloaded pictures come through it) and re-encodes
// whatever decodes, which must decode to the same pixels.
#include "engine/assets/Png.h"

#include <cstdint>
#include <cstdlib>

#include "engine/platform/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        Debug::SetEcho(false);
        return true;
    }();
    (void)quiet;
    auto tex = Png::Decode(data, size);
    if (!tex) return 0;
    if (tex->width() <= 0 || tex->height() <= 0 || tex->width() > Png::kMaxSide ||
        tex->height() > Png::kMaxSide)
        std::abort();
    auto again = Png::Decode(Png::Encode(*tex));
    if (!again || again->pixels() != tex->pixels()) std::abort();
    return 0;
}
