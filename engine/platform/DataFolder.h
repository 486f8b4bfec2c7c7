#pragma once
#include <string>

// Where the game keeps its files: $XDG_DATA_HOME/pinfall, else ~/.local/share/pinfall.
class DataFolder {
public:
    static std::string DefaultPath();
    // Creates the folder (and its parents) when missing; false, logged, when that fails.
    static bool Ensure(const std::string& path);
};
