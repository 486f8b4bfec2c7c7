#pragma once
#include "bowling/Rack.h"

// The LAN rack (the pool template "BottleLan"): besides the rack's own events it can be forced
// pin by pin to what the thrower's phone saw.
class MultiPlayerBottleManage : public Rack {
public:
    // Counts pin `index` as fallen and hides it.
    void SyncDown(int index);
    // Shows pin `index` again, upright on its spot, counted as standing.
    void SyncReset(int index);
};
