// Feeds arbitrary bytes to the game as its catalogue file: whatever it holds, every list must come
// out with the positions the rest of the game relies on.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Debug.h"
#include "fuzz/FuzzFolder.h"
#include "save/ProductConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = FuzzFolder("catalogue") + "/catalogue.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ProductConfig::LoadCatalogue(path);
    const auto items = static_cast<size_t>(ProductConfig::kItemCount);
    if (ProductConfig::balls.size() != items || ProductConfig::pins.size() != items ||
        ProductConfig::lanes.size() != items || ProductConfig::logins.size() != 7 ||
        ProductConfig::scenes.size() != 3 || ProductConfig::gems.empty() || ProductConfig::coins.empty())
        std::abort();
    return 0;
}
