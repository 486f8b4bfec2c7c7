#pragma once
#include "engine/input/InputBackend.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"

// The input of a run played by the bot: the bot's script is what the game reads, while the
// machine's own events (a window's) are still pumped every frame and otherwise ignored.
class BotInput : public InputBackend {
public:
    explicit BotInput(InputBackend& machine) : machine_(machine) {}
    ScriptedInput script;

    void Poll(InputState& state) override {
        ignored_.BeginFrame();
        machine_.Poll(ignored_);
        script.Poll(state);
    }

private:
    InputBackend& machine_;
    InputState ignored_;
};
