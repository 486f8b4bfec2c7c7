// Feeds arbitrary bytes to the game as its settings.json: start-up must take them or keep them
// aside and use the defaults, every getter must answer, and what is written back must read back as
// the same settings.
#include "engine/platform/Settings.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/DefaultSettings.h"
#include "engine/platform/Debug.h"
#include "fuzz/FuzzFolder.h"

namespace {
const std::string& Folder() {
    return FuzzFolder("settings");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Folder() + "/settings.json";
    // Damaged inputs leave their copies beside the file; only the file itself matters here.
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Settings::Reset();
    Settings::Init(path, DefaultSettings());
    if (!Settings::All().is_object()) std::abort();
    for (const auto& [key, value] : Settings::All().items()) {
        Settings::GetString(key);
        Settings::GetInt(key);
        Settings::GetFloat(key);
        Settings::GetBool(key);
    }
    const nlohmann::json first = Settings::All();

    // Whatever start-up wrote must start the next run with the very same settings.
    Settings::Reset();
    Settings::Init(path, DefaultSettings());
    if (Settings::All() != first) std::abort();
    return 0;
}
