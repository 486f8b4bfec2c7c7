#pragma once

// Frame timing, written by the frame loop and read by everyone. Headless runs use a virtual clock
// that advances a fixed 1/60 s every frame.
struct Time {
    static inline float timeScale = 1.0f;
    static inline float deltaTime = 0.0f;  // scaled; equals fixedDeltaTime inside FixedUpdate
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;  // settable: the game switches to 0.005 near the pins
    static inline float time = 0.0f;             // scaled seconds since start
    static inline float unscaledTime = 0.0f;
    static inline float fixedTime = 0.0f;
    static inline float realtimeSinceStartup = 0.0f;
    static inline int frameCount = 0;
    static inline bool inFixedStep = false;
    // A frame's delta is clamped to this so a stall does not turn into a jump.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    // The same clocks in double precision: deadlines compare against these, so long sessions do
    // not drift.
    static inline double timeAsDouble = 0.0;
    static inline double unscaledTimeAsDouble = 0.0;
    static inline double realtimeAsDouble = 0.0;

    // Back to the start values (between tests).
    static void Reset() {
        timeScale = 1.0f;
        deltaTime = unscaledDeltaTime = 0.0f;
        fixedDeltaTime = 0.02f;
        time = unscaledTime = fixedTime = realtimeSinceStartup = 0.0f;
        frameCount = 0;
        inFixedStep = false;
        maximumDeltaTime = 1.0f / 3.0f;
        timeAsDouble = unscaledTimeAsDouble = realtimeAsDouble = 0.0;
    }
};
