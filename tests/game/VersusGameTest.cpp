/*
 * Runs the versus scene with a scripted battle and checks the shot clock, leaving through the
 * pause panel and the rule that picks the winner. The fixture puts the battle, mode and turn into
 * GlobalVariable before loading the scene, then waits for the manager to report that time is
 * running. The tests read the manager's fields and the globals side by side, since the turn is
 * kept in a global and the rounds and times in the manager. The winner rule is a static function
 * and is tested without a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Battle.h"
#include "core/GlobalVariable.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Image.h"
#include "tests/lobby/LobbyFixture.h"
#include "versus/VSPlayerBallController.h"
#include "versus/VSPlayerManage.h"

namespace {
// The versus scene entered as the lobby leaves it: a battle of the local player against a
// computer opponent at venue 0; no profile service and the network taken as up.
class VersusGameTest : public LobbyFixture {
protected:
    // A failed override is fatal here, so the test body does not run with the wrong network
    // settings.
    void SetUp() override {
        LobbyFixture::SetUp();
        ASSERT_TRUE(Settings::ApplyOverride("network.force=true"));
        ASSERT_TRUE(Settings::ApplyOverride("profileService.base=http://127.0.0.1:9"));
    }
    VSPlayerManage* EnterGame(bool championship = false) {
        StartOutsideLobby();
        MarkCheckedInToday();
        auto battle = std::make_shared<Battle>();
        // Shares the current player's object, so this must follow StartOutsideLobby; a pointer
        // taken earlier could be null or another player.
        battle->player1 = GlobalVariable::currentPlayer;
        battle->player2 = std::make_shared<Player>();
        battle->player2->playerName = "Player";
        battle->rewardCoins = 400;
        GlobalVariable::vsBattle = battle;
        GlobalVariable::isChampionships = championship;
        // A championship starts at level 2, so that finding level 1 after leaving proves a reset.
        GlobalVariable::championshipsLevel = championship ? 2 : 1;
        GlobalVariable::lanSceneIndex = 0;
        GlobalVariable::VSPlayerIndex = 1;
        Load(3);
        VSPlayerManage* game = VSPlayerManage::Instance;
        // EXPECT, because gtest's fatal ASSERT cannot be used in a function that returns a value;
        // the manager is returned even if the wait fails.
        EXPECT_TRUE(RunUntil([game] { return game->isStartTime; }, 600));
        return game;
    }
    bool InLobby() const { return SceneManager::GetActiveScene()->buildIndex() == 0; }
};
}  // namespace

TEST_F(VersusGameTest, TheShotClocksThrowAtFifteenSecondsAndTheTurnPassesAfterAWholeFrame) {
    VSPlayerManage* game = EnterGame();
    const int first = GlobalVariable::VSPlayeBattleIndex;
    // Either side may open. If the computer does, its turn is played out here, so the rest can
    // count on the local player being next.
    if (first == 2) {
        // The computer starts: the camera goes to the waiting pose; its ring stops at its throw.
        StepSeconds(1.1f);
        EXPECT_EQ(Camera::main()->transform->position(), GlobalVariable::WAIT_PLAYER_CAMERA_POSTION);
        ASSERT_TRUE(RunUntil([game] { return game->currentBallController->isAiShoot; }, 900));
        const float stopped = game->player2.shootTime->fillAmount();
        EXPECT_GT(stopped, 0);
        // A second after the throw the ring must still stand where it stopped.
        StepSeconds(1);
        EXPECT_FLOAT_EQ(game->player2.shootTime->fillAmount(), stopped);
        ASSERT_TRUE(RunUntil([] { return GlobalVariable::VSPlayeBattleIndex == 1; }, 3600));
        EXPECT_EQ(game->player2Round, 1);  // a whole frame, then the turn
        EXPECT_EQ(game->player1Round, 0);
    }
    // Nobody touches the player's ball: the ring empties in 15 s and throws it from where it stands.
    VSPlayerBallController* ball = game->currentBallController;
    ASSERT_TRUE(ball && ball->isController);
    // The 15 s limit is bracketed: no throw after 14.5 s, a throw by 15.5 s.
    StepSeconds(14.5f);
    EXPECT_FALSE(VSPlayerBallController::pushed);
    EXPECT_GT(game->player1.shootTime->fillAmount(), 0);
    StepSeconds(1);
    EXPECT_TRUE(VSPlayerBallController::pushed);
    EXPECT_FLOAT_EQ(game->player1.shootTime->fillAmount(), 0);
    const float sideTime = game->player1Time;
    EXPECT_GT(sideTime, 15);
    // The timed throw counts as a normal one: the frame is finished and scored, and only then does
    // the turn pass to side 2.
    ASSERT_TRUE(RunUntil([game] { return game->card(0).round() == 1; }, 3600));
    EXPECT_EQ(GlobalVariable::VSPlayeBattleIndex, 2);
    EXPECT_GE(game->player1Time, sideTime);
}

TEST_F(VersusGameTest, LeavingThroughThePausePanelPaysNothingAndEndsAChampionship) {
    for (bool championship : {false, true}) {
        SCOPED_TRACE(championship ? "championship" : "versus");
        // On the first pass there may be no current player yet, which counts as 0 coins.
        const int coins = GlobalVariable::currentPlayer ? player().playerCoins : 0;
        EnterGame(championship);
        // Even a battle already marked as won pays nothing once left.
        GlobalVariable::vsBattle->isOver = true;
        GlobalVariable::vsBattle->battleResult = 1;
        Tap("Canvas/GameInfo/PauseButton");
        ASSERT_TRUE(Shown("Pause"));
        Tap("Canvas/Pause/Box/Leave");
        ASSERT_TRUE(RunUntil([this] { return InLobby(); }, 600));
        // Gives the lobby time in which a late payment or result dialog would appear.
        StepSeconds(2);
        if (!championship) {
            EXPECT_FALSE(GlobalVariable::vsBattle->isOver);
            EXPECT_EQ(GlobalVariable::vsBattle->battleResult, 0);
        }
        EXPECT_EQ(Seen(std::to_string(static_cast<int>(EventsKey::ShowDialog)) + ":Result"), 0);
        EXPECT_EQ(GlobalVariable::championshipsLevel, 1);
        EXPECT_EQ(player().playerCoins, coins);
    }
}

TEST_F(VersusGameTest, MorePinsWinAndEqualPinsGoToTheFasterSideTheLocalPlayerOnATie) {
    struct Case {
        int score1, score2;
        float time1, time2;
        bool localWins;
    };
    // Pins decide before time: 61 to 60 wins even at 200 s against 10 s. With equal pins, 95.3 s
    // loses to 95.2 s, and equal times go to the local player.
    const Case cases[] = {
        {61, 60, 200, 10, true},       {60, 61, 10, 200, false},     {60, 60, 95.2f, 95.2f, true},
        {60, 60, 95.3f, 95.2f, false}, {60, 60, 95.1f, 95.2f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VSPlayerManage::Player1Wins(c.score1, c.score2, c.time1, c.time2), c.localWins)
            << c.score1 << ":" << c.score2 << " in " << c.time1 << ":" << c.time2;
}
