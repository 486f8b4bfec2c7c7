#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Calendar.h"

// The command line of the `bowling` program.
struct AppOptions {
    bool headless = false;
    std::string dataDir;            // empty: the default data folder
    std::optional<uint64_t> seed;   // none: seeded from the clock
    std::optional<long> frames;     // none: run until quit
    std::optional<int> sceneIndex;  // --scene N
    std::string sceneName;          // --scene NAME
    std::vector<std::string> sets;  // --set KEY=VALUE, in order
    int windowWidth = 540;          // --window WxH: the window's size in points
    int windowHeight = 960;
    bool fullscreen = false;
    std::string screenshot;               // --screenshot FILE: the last frame as a PNG
    bool autoplay = false;                // the bot plays one single-player game
    std::string host = "none";            // --host none|demo: who answers the host calls
    std::string script;                   // --script FILE: drive the screens from FILE
    std::optional<Calendar::Date> today;  // --today YYYY-MM-DD: the calendar date of this run
    std::string autoplayMode;             // --autoplay MODE: "" single player, "lan-host" or "lan-join"
    std::string room;                     // --room NAME: the LAN room the bot creates or joins
    bool help = false;
    bool version = false;

    // Fills `out`; on a malformed or unknown option returns false with `error` set.
    static bool Parse(int argc, const char* const* argv, AppOptions& out, std::string& error);
    static std::string Usage();
};
