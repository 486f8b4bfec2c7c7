#pragma once
#include <string>

// The running program as the game sees it.
class Application {
public:
    // The data folder (save file, settings, log); set at start-up.
    static inline std::string persistentDataPath;
    static inline bool isHeadless = true;
    // Frames per second the window backend aims for; -1 leaves it to the display.
    static inline int targetFrameRate = -1;
    // Keeping the screen awake means nothing on a desktop; the value is only kept.
    static inline int sleepTimeout = 0;
    static constexpr int kNeverSleep = -1;
    static std::string platform() { return "Linux"; }
    static std::string version() { return PINFALL_VERSION; }

    // Asks the main loop to end after the current frame.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ClearQuit() { quitRequested_ = false; }

private:
    static inline bool quitRequested_ = false;
};
