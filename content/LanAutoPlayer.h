#pragma once
#include <array>
#include <functional>
#include <string>

#include "content/BotThrow.h"
#include "engine/runtime/Component.h"

class ScriptedInput;

// A bot on one of the two phones of a LAN match, going through the real screens: from the lobby to
// the room screen, where the host creates the room `room` and waits, and the guest refreshes until
// that room is listed and joins it; then it throws on its own turns as a person would. It reports
// every throw of both sides as the cards show them, both cards, the totals and the winner, and is
// done once the match has returned to the lobby. Lives across scene loads.
class LanAutoPlayer : public Component {
public:
    ScriptedInput* input = nullptr;
    std::function<void(const std::string&)> print;
    bool host = true;
    std::string room;

    bool done() const { return phase_ == Phase::Done; }
    bool failed() const { return failed_; }

    void Start() override;
    void Update() override;

private:
    enum class Phase { Lobby, Room, Match, Leaving, Done };

    void InLobby();
    void InRoom();
    void InMatch();
    void ReportThrows();
    void ReportEnd();
    bool TapNamed(const std::string& name, const std::string& under = "");
    void Report(const std::string& line) const;
    void Fail(const std::string& why);

    Phase phase_ = Phase::Lobby;
    BotThrow thrower_;
    bool splashTapped_ = false;
    bool lanTapped_ = false;
    bool roomAsked_ = false;
    bool rolling_ = false;
    bool failed_ = false;
    bool ended_ = false;
    float waited_ = 0;
    // How many throws of each side's frames have been reported.
    std::array<std::array<int, 5>, 2> reported_{};
};
