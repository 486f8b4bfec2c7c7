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
    // Takes the folder's advisory lock (the file "lock" in it) for the rest of the process, so that
    // two copies of the game never write one save. False, with the reason in `error`, when another
    // process holds it; a folder where no lock can be made is used unlocked (logged), true.
    static bool Lock(const std::string& path, std::string& error);
};
