#pragma once
#include <string>

// A file the game could not fully read is kept aside, as "<file>.damaged-<local time>", before
// anything is written over it, so that what it held can still be recovered by hand.
class DamagedCopy {
public:
    // Keeps the copy and logs its name with `why`; false (logged) when no copy could be made, in
    // which case the caller must leave the file alone.
    static bool Keep(const std::string& path, const std::string& why);
};
