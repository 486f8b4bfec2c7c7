#pragma once
#include <functional>

// Hands actions from any thread to the main thread. Queued actions run in the frame loop's
// routines phase, in the order queued; with a delay, that many seconds (scaled) after the frame
// that picked them up.
class Loom {
public:
    static void QueueOnMainThread(std::function<void()> action, float delay = 0.0f);
    // Main thread, once a frame.
    static void Drain();
    static void Reset();
};
