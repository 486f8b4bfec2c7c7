#pragma once

// Frame timing, written by the frame loop and read by everyone. Headless runs use a virtual clock
// that advances a fixed 1/60 s every frame.
struct Time {
    static inline float timeScale = 1.0f;
    static inline float deltaTime = 0.0f;          // scaled; equals fixedDeltaTime inside FixedUpdate
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;    // settable: the game switches to 0.005 near the pins
    static inline float time = 0.0f;               // scaled seconds since start
    static inline float unscaledTime = 0.0f;
    static inline float fixedTime = 0.0f;
    static inline float realtimeSinceStartup = 0.0f;
    static inline int frameCount = 0;
    static inline bool inFixedStep = false;
};
