/*
 * Sets an unreadable file aside under a name stamped with the local time and logs the outcome as
 * an error, whether or not it worked.
 */
#include "engine/platform/DamagedCopy.h"

#include <sys/stat.h>

#include <ctime>

#include "engine/platform/Debug.h"
#include "engine/platform/DurableFile.h"

namespace {
std::string FreeName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    struct stat st {};
    // lstat looks at the name itself, so even a dangling link counts as taken. A second copy
    // within the same second gets "-2", the next "-3".
    for (int n = 2; ::lstat(name.c_str(), &st) == 0; ++n) name = base + "-" + std::to_string(n);
    return name;
}
}  // namespace

bool DamagedCopy::Keep(const std::string& path, const std::string& why) {
    const std::string copy = FreeName(path);
    std::string error;
    if (DurableFile::Keep(path, copy, error)) {
        Debug::LogError(path + " could not be read in full (" + why + "); it is kept as " + copy);
        return true;
    }
    Debug::LogError(path + " could not be read in full (" + why + ") nor kept aside (" + error +
                    "); it is left as it is");
    return false;
}
