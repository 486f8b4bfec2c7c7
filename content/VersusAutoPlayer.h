#pragma once
#include <array>
#include <functional>
#include <string>

#include "content/BotThrow.h"
#include "core/EventsManage.h"
#include "engine/runtime/Component.h"

class ScriptedInput;
class VSPlayerBallController;

// A bot that plays versus games from the lobby, through the real screens and the same touches and
// tilt a person uses: one versus game at venue `venue`, or a whole championship. It reports the
// opponent, every throw of both sides, both cards, the totals, the times and the winner of each
// game (and the championship's stages), confirms the result in the lobby and stops. Lives across
// scene loads (put it on an object kept across them).
class VersusAutoPlayer : public Component {
public:
    static constexpr int kCannotPay = 4;  // the exit status of a run whose player cannot pay

    ScriptedInput* input = nullptr;
    std::function<void(const std::string&)> print;
    int venue = 0;
    bool championship = false;

    bool done() const { return phase_ == Phase::Done; }
    int exitStatus() const { return exitStatus_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void GameMessage(const EventData& data);

private:
    enum class Phase { Lobby, Choose, Waiting, Game, GameOver, Result, Done };

    void Report(const std::string& line) const;
    void InLobby();
    void InGame();
    void ReportThrows();
    void ReportGame();
    // Taps `path` once the input is free, at most every `every` seconds; true when tapped.
    bool Tap(const std::string& path, float every = 1.0f);
    void Finish(int status = 0);
    // Closes a dialog the bot did not ask for; true while one is open.
    bool CloseOtherDialog();

    Phase phase_ = Phase::Lobby;
    BotThrow hand_;
    VSPlayerBallController* ball_ = nullptr;
    float ballAge_ = 0;   // seconds the waiting ball has been there
    float waited_ = 0;    // unscaled seconds since the last tap or phase change
    int arrowsLeft_ = 0;  // taps on the right arrow still to make
    int games_ = 0;
    int stage_ = 0;                  // the championship stage being played
    std::array<int, 2> reported_{};  // throws reported per side
    int exitStatus_ = 0;
    bool lackOfCoins_ = false;
    bool confirmed_ = false;  // the last dialog's button has been tapped
};
