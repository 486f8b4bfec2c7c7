#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/Debug.h"

// A folder of the fuzz target's own for the files it writes, made once, on tmpfs where there is one
// so the durable writes' flushes stay cheap. The log is silenced: the target feeds it junk.
inline const std::string& FuzzFolder(const std::string& name) {
    static const std::string folder = [&name] {
        const std::string base = std::filesystem::exists("/dev/shm")
                                     ? "/dev/shm"
                                     : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/pinfall-fuzz-" + name + "-XXXXXX";
        Debug::SetEcho(false);
        return std::string(mkdtemp(pattern.data()));
    }();
    return folder;
}
