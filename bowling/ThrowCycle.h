#pragma once
#include <string>
#include <vector>

#include "bowling/ScoreCore.h"
#include "core/EventsManage.h"
#include "engine/math/Vector.h"
#include "engine/runtime/Component.h"

class CameraAnimation;
class FrameCells;
class Loading;
class Text;

// The cycle every game mode runs, throw after throw: the venue, the rack and the ball from the
// pool, the settling wait once the ball has gone, the bowler's card applied to the count (tips,
// applause, a fresh rack, the turn, the end of the game), the camera back at the throwing view,
// pausing, resuming and leaving for the lobby. The single-player, versus and LAN controllers are
// faces over it: what they do differently is in Rules and in the hooks below.
class ThrowCycle : public Component {
public:
    // Where every ball waits and where the rack stands in the venue.
    static constexpr Vector3 kBallStart{0.0f, 0.2f, -9.2f};
    static constexpr Vector3 kRackInVenue{0.0f, 0.0f, -8.1f};
    // Scaled seconds from the ball leaving to the scoring of the throw: the pins go on falling and
    // still count, and the wait holds while the game is paused.
    static constexpr float kScoreDelay = 2.0f;

    struct Rules {
        // The pool templates of the mode's ball and rack.
        std::string ballTemplate = "Bowl";
        std::string rackTemplate = "Bottle";
        // One card per bowler, in turn order; the card rules say whether a finished frame passes
        // the turn. The game ends when every card is finished.
        std::vector<ScoreCore::Rules> cards{ScoreCore::Rules::SinglePlayer()};
        // The next ball waits at the foul line before the throw is scored, so one waits even after
        // the last throw; otherwise the next throw is readied after scoring, while the game goes on.
        bool nextBallBeforeScoring = true;
        // Pausing freezes the world (time scale 0); otherwise play goes on behind the pause panel.
        bool pauseStopsTime = true;
    };

    std::vector<std::string> scenes;  // venue templates
    GameObject* gameScene = nullptr;
    Transform* bottleObject = nullptr;  // the current rack
    GameObject* ballEffect = nullptr;   // the effect riding the current ball, if its item has one
    Loading* loading = nullptr;
    CameraAnimation* gameStartAnimation = nullptr;  // the opening move, played at the scene start

    // Bowler `side`'s card (0 = the first to throw).
    ScoreCore& card(int side = 0) { return cards_[static_cast<size_t>(side)]; }
    int sides() const { return static_cast<int>(cards_.size()); }
    // Who throws the ball in play, or the next one.
    int thrower() const { return thrower_; }

    // The ball has left the play area: unless the game is over, the throw is scored kScoreDelay
    // later (ShowScore).
    void BowlOutArea(const EventData& data);
    // The end of the settling wait: the throw is scored and the next one readied (the order as
    // Rules::nextBallBeforeScoring says), then the rack hides its fallen pins and stands the others.
    virtual void ShowScore();
    // Applies the thrower's card to a throw of `pins`: tip, applause, a fresh rack, the turn, the
    // camera back, the card redrawn, and the end of the game once every card is finished.
    ScoreCore::Outcome ScoreThrow(int pins);

    // A ball from the pool at the foul line, with its item's effect, readied for the thrower.
    void CreateBowl();
    // A rack from the pool, standing in the venue.
    void CreateBottle();
    // The rack taken away for good; the pin diagram shows all ten standing again.
    void ClearAllBottle();
    void ResetCamera();
    // Rewrites bowler `side`'s cells and total.
    void ShowCard(int side);

    // The pause panel (and, if the rules say so, the world stopped); Back or F12 do it too while no
    // pause panel shows.
    void PauseGame();
    // Pause panels hidden, time running again.
    void ResumeGame();
    static constexpr int kLobbyScene = 0;
    // For scene `scene` (the lobby unless said) through the loading panel, with the trials over.
    // The game is left as it stands: a settling wait still running must not score a throw (and so
    // end the game) while the next scene loads.
    void ReturnLobby(int scene = kLobbyScene);
    // ReturnLobby with time running again.
    void LeaveGame(int scene = kLobbyScene);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

protected:
    explicit ThrowCycle(Rules rules);

    // The turn banner of the two-bowler modes: it grows in after half a second, stays a second and
    // shrinks away.
    static void PopTurnBanner(Transform* banner);

    // The venue template used, an index into `scenes`; by default one at random.
    virtual size_t ChooseVenue();
    // The mode's screen at the scene start, after the cards and the first rack: names, pictures,
    // adverts, who throws first.
    virtual void SetUpScreen() {}
    // The cells showing bowler `side`'s frame `frame`, and its total; null where there are none.
    virtual FrameCells* FrameOnScreen(int /*side*/, int /*frame*/) { return nullptr; }
    virtual Text* TotalOnScreen(int /*side*/) { return nullptr; }
    // The pins the thrower's ball knocked down, the count zeroed for the next throw.
    virtual int TakeThrowCount() { return 0; }
    // Readies the next throw for thrower(); by default a new ball.
    virtual void PrepareNextThrow() { CreateBowl(); }
    // The catalogue ball the thrower bowls with (its effect rides the ball); by default the local
    // player's, the one on trial first.
    virtual int BallItem();
    // A new ball, placed at the foul line: the mode's ball component takes it from here.
    virtual void PrepareBall(GameObject* /*ball*/) {}
    // A finished frame has passed the turn; by default to the next bowler in turn order.
    virtual void PassTurn();
    // Bowler `side`'s card has taken a throw (after the redraw).
    virtual void OnCardChanged(int /*side*/) {}
    // Every card is finished; GlobalVariable::isGameOver is already set.
    virtual void GameOver() {}
    // The mode's pause panels.
    virtual void ShowPausePanel() {}
    virtual void HidePausePanels() {}
    virtual bool PausePanelShown() const { return false; }
    // Just before the lobby loads: adverts, connections.
    virtual void OnLeaving() {}

    void SetThrower(int side) { thrower_ = side; }

private:
    Rules rules_;
    std::vector<ScoreCore> cards_;
    int thrower_ = 0;
};
