#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/platform/Debug.h"

std::string DataFolder::DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/pinfall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/pinfall";
    return ".pinfall";
}

std::string DataFolder::CachePath() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/pinfall";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/pinfall";
    return ".pinfall-cache";
}

bool DataFolder::Ensure(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path, ec)) {
        Debug::LogWarning("cannot create the data folder " + path);
        return false;
    }
    return true;
}
