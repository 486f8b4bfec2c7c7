#pragma once
#include <memory>

#include "bowling/BallController.h"
#include "bowling/GameManage.h"
#include "content/AutoPlayer.h"
#include "core/GlobalVariable.h"
#include "engine/runtime/Time.h"
#include "tests/game/GameFixture.h"

// The single-player scene entered as a command-line run enters it (saved data loaded on the way),
// optionally played by the bot.
class GameSceneFixture : public GameFixture {
protected:
    void EnterGame() {
        StartOutsideLobby();
        Load(1);
        game = GameManage::Instance;
        ASSERT_TRUE(game);
    }
    // Until the opening move has ended and the first ball waits at the foul line.
    void UntilBallWaits() {
        ASSERT_TRUE(RunUntil(
            [this] { return game->ballController && game->ballController->gameObject->activeSelf(); }, 600));
    }
    // The bot, kept across the return to the lobby, reporting into `lines`.
    AutoPlayer* AddBot() {
        GameObject* holder = GameObject::Create("AutoPlayer");
        GameObject::DontDestroyOnLoad(holder);
        auto* bot = holder->AddComponent<AutoPlayer>();
        bot->input = &input;
        bot->print = [this](const std::string& line) { lines.push_back(line); };
        return bot;
    }
    bool PanelShown(GameObject* panel) const { return panel && panel->activeSelf(); }

    GameManage* game = nullptr;
    std::vector<std::string> lines;
};
