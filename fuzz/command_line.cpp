// Feeds arbitrary bytes to the game's command line (NUL separates the arguments): parsing must
// answer with options or an error, and every --set must be taken or refused.
#include <cstdint>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Debug::SetEcho(false), true);
    (void)quiet;
    std::vector<std::string> args{"bowling"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());

    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), options, error)) return 0;
    Settings::Reset();
    Settings::Init("",
                   {{"render.msaa", 4}, {"profileService.base", "http://127.0.0.1:1"}, {"audio.on", true}});
    for (const std::string& kv : options.sets) {
        std::string warning;
        Settings::ApplyOverride(kv, &warning);
    }
    return 0;
}
