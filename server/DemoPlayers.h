#pragma once
#include <vector>

#include "server/UserStore.h"

// Made-up players for a fresh service, so that versus and championship have opponents from the
// first start: names from many languages and scripts, ids shaped like Facebook's.
class DemoPlayers {
public:
    static std::vector<UserRecord> Make(int count);
    // Adds `count` demo players when the store has no users; false when the database failed.
    static bool SeedIfEmpty(UserStore& store, int count, int64_t now);
};
