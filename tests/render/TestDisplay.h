#pragma once
#include <string>

// An X display for the window tests: the one DISPLAY names when SDL can open it, else a private
// Xvfb started for this test process (ended with it). Every wait is bounded, so a machine without
// any display makes the tests skip, never hang.
class TestDisplay {
public:
    // True when SDL's video can start; otherwise `why` says what was missing.
    static bool Ensure(std::string& why);
};
