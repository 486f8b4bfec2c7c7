#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"

class ScriptedInput;

// Drives the screens from a text script, one command a line, for tests, tools and pictures:
//     tap PATH       taps the middle of the active, interactable UI object whose scene path ends
//                    with PATH, through the pointer as a finger would (fails when there is none)
//     wait SECONDS   lets that much time pass (the virtual clock when headless)
//     key NAME       presses and releases a key: Back (the phone's back key), Escape, F12, ...
//     dump           prints every active UI object: "ui <path>", " button" when a tap at its
//                    middle would reach it now (interactable, nothing over it), and
//                    ` "<text>"` when it shows a text
//     shot FILE      asks for a screenshot of the frame (windowed runs)
//     quit           ends the run
// Blank lines and lines starting with "#" are skipped; the script ends after its last line.
class ScriptRunner : public Component {
public:
    struct Command {
        std::string verb;
        std::string argument;
        float seconds = 0;
        int line = 0;
    };

    // Reads a script; false with `error` set for a line that is not a command.
    static bool Parse(const std::string& text, std::vector<Command>& out, std::string& error);

    std::vector<Command> commands;
    ScriptedInput* input = nullptr;
    std::function<void(const std::string&)> print;     // the dump's lines
    std::function<void(const std::string&)> takeShot;  // a "shot" command's file

    bool done() const { return done_; }
    // 0 when the script ran to its end, 3 when a tap found nothing to tap.
    int exitStatus() const { return exitStatus_; }
    const std::string& failure() const { return failure_; }

    void Update() override;

    // Every active UI object in drawing order, as "dump" prints them.
    static std::vector<std::string> Dump();
    // The object "tap PATH" would tap, or null.
    static GameObject* FindTappable(const std::string& path);

private:
    void Run(const Command& c);
    size_t next_ = 0;
    float waitUntil_ = -1;
    bool done_ = false;
    int exitStatus_ = 0;
    std::string failure_;
};
