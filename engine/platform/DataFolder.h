#pragma once
#include <string>

// Where the game keeps its files: $XDG_DATA_HOME/pinfall, else ~/.local/share/pinfall.
class DataFolder {
public:
    static std::string DefaultPath();
    // Where files that can be made again are kept: $XDG_CACHE_HOME/pinfall, else ~/.cache/pinfall.
    static std::string CachePath();
    // Creates the folder (and its parents) when missing; false, logged, when that fails.
    static bool Ensure(const std::string& path);
};
