/*
 * Chooses the data and cache folders from the environment, creates a folder and locks it against a
 * second running copy. Ensure has to come before Lock, which creates the lock file but not the
 * folder around it. Only a lock held elsewhere makes Lock fail; other errors are logged and the
 * game goes on.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/platform/Debug.h"

std::string DataFolder::DefaultPath() {
    // A variable that is set but empty counts as unset; with neither variable the path is relative
    // to the working directory.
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

bool DataFolder::Lock(const std::string& path, std::string& error) {
    const std::string file = path + "/lock";
    // O_CLOEXEC keeps the descriptor, and the lock with it, from passing to a program started by
    // exec.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        Debug::LogWarning("cannot lock the data folder " + path + " (" + std::strerror(errno) + ")");
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because close may change errno.
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) {
            error = "another copy of the game is using the data folder " + path;
            return false;
        }
        Debug::LogWarning("cannot lock the data folder " + path + " (" + std::strerror(e) + ")");
        return true;
    }
    // Held, deliberately never closed, until the process ends.
    return true;
}
