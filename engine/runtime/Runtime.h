#pragma once

// Puts the whole engine back to its start state: every scene unloaded, the scene and template
// registries emptied, routines, delayed calls, tweens and queued actions dropped, input detached,
// clocks and screen size reset. Tests call it between cases; the program at exit.
class Runtime {
public:
    static void Reset();
};
