#pragma once
#include <string>

// The frame on the screen, as a PNG file.
class Screenshot {
public:
    // Draws the current state with the active renderer, reads it back and writes it; false
    // (logged) when there is no renderer with pixels or the file cannot be written.
    static bool Capture(const std::string& path, int width, int height);
};
