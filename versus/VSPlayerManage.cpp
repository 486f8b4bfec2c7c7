/*
 * Runs a versus game on top of ThrowCycle, with side 0 for the local player and side 1 for the
 * opponent. SetUpScreen draws who starts and fills the panels, TurnBegin starts the play time, and
 * BeginTurn sets up a throw: camera, ball, marked frame and shot clock. The ball stops that clock
 * through ShopAnim, or the clock runs out and makes the ball throw. PassTurn switches sides, and
 * GameOver compares totals, then play times. GlobalVariable::VSPlayeBattleIndex (1 or 2) and the
 * thrower (0 or 1) describe the same turn and have to change together.
 */
#include "versus/VSPlayerManage.h"

#include <algorithm>

#include "bowling/GameHelp.h"
#include "core/Battle.h"
#include "core/GlobalVariable.h"
#include "core/HttpManage.h"
#include "core/SoundManage.h"
#include "engine/flow/Random.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITween.h"
#include "lobby/Utils.h"
#include "save/ProductConfig.h"
#include "versus/Bracket.h"
#include "versus/Opponents.h"
#include "versus/VSPlayerBallController.h"
#include "versus/VSPlayerBowl.h"
#include "versus/VSPlayerBowlManage.h"
#include "versus/VSPlayerScoreItem.h"

namespace {
ThrowCycle::Rules VersusRules() {
    ThrowCycle::Rules r;
    r.ballTemplate = "BowlVS";
    r.rackTemplate = "BottleVS";
    r.cards = {ScoreCore::Rules::Versus(), ScoreCore::Rules::Versus()};
    // The next ball comes once the throw is scored, for whichever side then has the turn.
    r.nextBallBeforeScoring = false;
    // The pause panel does not stop the game.
    r.pauseStopsTime = false;
    return r;
}

void Raise(EventsKey key, const EventData& data = {}) {
    EventsManage::GetInstance()->TriigerEvent(key, data);
}

// Gives null when the root, the path or the component is missing. SetText and ShowPicture accept
// that null, so a panel lacking one element still gets the rest filled.
template <class T = Text>
T* Child(GameObject* root, const std::string& path) {
    Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

void SetShown(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void SetShown(GameObject* root, const std::string& path, bool on) {
    if (Transform* t = root ? root->transform()->Find(path) : nullptr) t->gameObject()->SetActive(on);
}

void SetText(Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

// A player without a picture leaves the image with the sprite it already has.
void ShowPicture(Image* image, const Player* p) {
    if (image && p && p->playerIcon) image->SetSprite(UI::WholeSprite(p->playerIcon.get()));
}

// Takes the level as it stands after Bracket::Advance, so it names the stage just won: level 3
// gives "Semifinals". Other levels give null and the label is left untouched.
const char* StageWon(int level) {
    switch (level) {
        case 2:
            return "Group matches";
        case 3:
            return "Semifinals";
        case 4:
            return "Final";
        default:
            return nullptr;
    }
}
}  // namespace

VSPlayerManage::VSPlayerManage() : ThrowCycle(VersusRules()) {}

// The higher total wins; on equal totals the side that used less play time does. Equal times also
// go to side 1: 150 to 150 with 42 s each returns true.
bool VSPlayerManage::Player1Wins(int score1, int score2, float time1, float time2) {
    return score1 > score2 || (score1 == score2 && time1 <= time2);
}

// The first colour is the lighter one, for the title's top strip, and the second is for the title
// background. An unknown venue gets grey and white.
std::array<Color, 2> VSPlayerManage::VenueColours(int venue) {
    auto c = [](int r, int g, int b) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; };
    switch (venue) {
        case 0:
            return {c(255, 128, 128), c(255, 0, 0)};
        case 1:
            return {c(128, 128, 255), c(0, 0, 255)};
        case 2:
            return {c(255, 158, 255), c(180, 0, 255)};
        default:
            return {c(128, 128, 128), c(255, 255, 255)};
    }
}

// The pins add to whatever these static pointers name, so they have to point at this controller's
// counters before the first ball rolls.
void VSPlayerManage::Awake() {
    Instance = this;
    VSPlayerBowl::player1TempScore = &player1TempScore;
    VSPlayerBowl::player2TempSocre = &player2TempSocre;
}

// Clears only what still points at this object. If another controller has already taken over in
// its own Awake, its instance pointer and pin counters survive this one's destruction.
void VSPlayerManage::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (VSPlayerBowl::player1TempScore == &player1TempScore) VSPlayerBowl::player1TempScore = nullptr;
    if (VSPlayerBowl::player2TempSocre == &player2TempSocre) VSPlayerBowl::player2TempSocre = nullptr;
}

void VSPlayerManage::OnEnable() {
    ThrowCycle::OnEnable();
    EventsManage::GetInstance()->AttachEvent(
        EventsKey::ShopAnim, EventsManage::CommonEvent::Bind<&VSPlayerManage::ShopAnim>(this));
}

void VSPlayerManage::OnDisable() {
    ThrowCycle::OnDisable();
    EventsManage::GetInstance()->DetachEvent(
        EventsKey::ShopAnim, EventsManage::CommonEvent::Bind<&VSPlayerManage::ShopAnim>(this));
}

size_t VSPlayerManage::ChooseVenue() {
    return static_cast<size_t>(std::max(0, GlobalVariable::lanSceneIndex));
}

// BeginTurn and PrepareBall both rely on this: a local turn is shown on side 0 and gets a ball in
// player mode. That mapping holds while VSPlayerIndex is 1.
bool VSPlayerManage::LocalTurn() const {
    return GlobalVariable::VSPlayeBattleIndex == GlobalVariable::VSPlayerIndex;
}

void VSPlayerManage::SetUpScreen() {
    // The upper bound is excluded, so this draws 1 or 2. The thrower counts from 0, hence the
    // minus 1 on the next line.
    GlobalVariable::VSPlayeBattleIndex = Random::Range(1, 3);
    SetThrower(GlobalVariable::VSPlayeBattleIndex - 1);
    player1TempNumBowl = player2TempNumBowl = 1;
    for (int side = 0; side < 2; ++side) SetText(TotalOnScreen(side), card(side).TotalText());

    const auto& battle = GlobalVariable::vsBattle;
    if (topInfo)
        SetText(Child(topInfo->gameObject, "VsTitle/Text"), std::to_string(battle ? battle->rewardCoins : 0));
    // Without a battle the local side falls back to the current player, while the opponent stays
    // null and its panel is left as it is.
    const Player* me =
        battle && battle->player1 ? battle->player1.get() : GlobalVariable::currentPlayer.get();
    const Player* other = battle && battle->player2 ? battle->player2.get() : nullptr;
    // Keeps the division below from dividing by zero. With 30 experience and 120 needed, the bar
    // shows 0.25.
    const int levelUp = std::max(1, GlobalVariable::currentLevelUpExp);
    ShowSidePanel(player1, me, me ? static_cast<float>(me->playerExp) / static_cast<float>(levelUp) : 0);
    // The opponent's bar is a random fill between 0.6 and 0.95, not a figure from its profile.
    ShowSidePanel(player2, other, Random::Range(0.6f, 0.95f));
    InvokeRepeating(
        "CheckNetwork", [this] { CheckNetwork(); }, kNetworkFirst, kNetworkEvery);
}

void VSPlayerManage::ShowSidePanel(const Side& s, const Player* p, float progress) {
    if (!p) return;
    ShowPicture(s.icon, p);
    ShowPicture(s.bottomIcon, p);
    // The top bar has room for a short name; the score panel shows it whole.
    SetText(s.name, Opponents::ShortName(p->playerName, kShortName));
    SetText(s.bottomName, p->playerName);
    SetText(s.level, "Lv." + std::to_string(p->playerLv));
    SetText(s.coins, std::to_string(p->playerCoins));
    if (s.progress) s.progress->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
}

FrameCells* VSPlayerManage::FrameOnScreen(int side, int frame) {
    return SideOf(side).scoreItems[static_cast<size_t>(frame)];
}

Text* VSPlayerManage::TotalOnScreen(int side) {
    return SideOf(side).totalScore;
}

void VSPlayerManage::GameStart() {
    Invoke(
        "TurnBegin", [this] { TurnBegin(); }, 0.5f);
    Invoke(
        "HideScore", [this] { HideScore(); }, 2.0f);
}

void VSPlayerManage::TurnBegin() {
    SetShown(vsPanel, false);
    if (topInfo) DOAnchorPosY(topInfo, -50, 0.3f);
    SetShown(gameInfo, true);
    isStartTime = true;
    BeginTurn(true);
}

// Sets the scene for the side whose turn it is, so VSPlayeBattleIndex must already be right when
// this is called. `first` marks the opening turn, when a local start leaves camera and materials
// as they are; a computer start moves the camera even then.
void VSPlayerManage::BeginTurn(bool first) {
    const bool local = LocalTurn();
    Camera* cam = Camera::main();
    if (local) {
        if (GameHelp::instance) GameHelp::instance->PlayHelpArmature();
        if (!first) {
            if (cam) {
                DOMove(cam->transform, GlobalVariable::DEFAULT_CAMERA_POSTION, kCameraMove);
                DOLocalRotate(cam->transform, GlobalVariable::DEFAULT_CAMERA_ROTATION, kCameraMove);
            }
            Raise(EventsKey::ChangeMaterials, std::string("Player"));
        }
    } else {
        if (cam) {
            DOMove(cam->transform, GlobalVariable::WAIT_PLAYER_CAMERA_POSTION, kCameraMove);
            DOLocalRotate(cam->transform, GlobalVariable::WAIT_PLAYER_CAMERA_ROTATION, kCameraMove);
        }
        Raise(EventsKey::ChangeMaterials, std::string("Ai"));
    }
    CreateBowl();
    // On later turns PassTurn has already shown the banner, and a second throw in the same frame
    // needs none.
    if (first) TunrAmin(local);
    const int side = local ? 0 : 1;
    SetShown(player1.choose, local);
    SetShown(player2.choose, !local);
    // A finished card has its round set to FrameCount, one past the last frame. The min below
    // keeps the index on the last frame's cells.
    const int round = side == 0 ? player1Round : player2Round;
    if (auto* item = SideOf(side).scoreItems[static_cast<size_t>(std::min(round, ScoreCore::LastFrame))])
        item->ShowBlock(true);
    // The clock of this side's previous throw may be paused or still running. Killing it keeps its
    // completion from firing AutoShoot on the new ball.
    clocks_[side].Kill();
    if (Image* ring = SideOf(side).shootTime) {
        ring->SetFillAmount(1);
        clocks_[side] = DOFillAmount(ring, 0, kShotClock).SetEase(Ease::Linear).OnComplete([this, local] {
            // Looks up the ball when the time runs out instead of capturing it, and does nothing
            // if there is none. The computer's ball gets true, the player's false. A side without
            // a ring image has no shot clock at all.
            if (currentBallController) currentBallController->AutoShoot(!local);
        });
    }
}

// The score panel slides in over the start of the new turn and is hidden again 2 s later, while
// the shot clock is already running.
void VSPlayerManage::PrepareNextThrow() {
    BeginTurn(false);
    ShowAndHideSocre(true);
    Invoke(
        "HideScore", [this] { HideScore(); }, 2.0f);
}

int VSPlayerManage::BallItem() {
    if (LocalTurn()) return ThrowCycle::BallItem();
    const auto& battle = GlobalVariable::vsBattle;
    return battle && battle->player2 ? battle->player2->playerBallIndex : 0;
}

// The ball's mode is fixed here from LocalTurn. The computer needs the rack to see which pins
// stand; a null rack is passed on and counts as a full one. A ball without the controller
// component leaves the pointer null, so the shot clock's end then has no effect.
void VSPlayerManage::PrepareBall(GameObject* ball) {
    currentBallController = ball->GetComponent<VSPlayerBallController>();
    if (!currentBallController) return;
    auto* rack = bottleObject ? bottleObject->gameObject()->GetComponent<VSPlayerBowlManage>() : nullptr;
    currentBallController->InitBowl(LocalTurn(), rack);
}

// Reads and clears in one go, through a reference to the throwing side's counter. After 7 pins it
// returns 7 and leaves 0, so the second throw of the frame counts its own pins and not the first
// throw's again.
int VSPlayerManage::TakeThrowCount() {
    int& count = thrower() == 0 ? player1TempScore : player2TempSocre;
    const int n = count;
    count = 0;
    return n;
}

// Switches the thrower so that ScoreThrow writes to side 1's card. VSPlayeBattleIndex stays as it
// is, so the play time goes on being charged to the side it names.
void VSPlayerManage::SetPlayer1Score(int score) {
    SetThrower(0);
    ScoreThrow(score);
}

void VSPlayerManage::SetPlayer2Score(int score) {
    SetThrower(1);
    ScoreThrow(score);
}

// The index has to change first: both the thrower and LocalTurn, which picks the banner, are read
// from it. The ball and clock for the new side come later, in BeginTurn.
void VSPlayerManage::PassTurn() {
    GlobalVariable::VSPlayeBattleIndex = GlobalVariable::VSPlayeBattleIndex == 1 ? 2 : 1;
    SetThrower(GlobalVariable::VSPlayeBattleIndex - 1);
    TunrAmin(LocalTurn());
}

// Copies the changed card into this class's own fields, which BeginTurn uses for the marked frame
// and GameOver for the totals. A finished card is stored as round FrameCount.
void VSPlayerManage::OnCardChanged(int side) {
    const ScoreCore& c = card(side);
    (side == 0 ? player1Round : player2Round) = c.finished() ? ScoreCore::FrameCount : c.round();
    (side == 0 ? player1TempNumBowl : player2TempNumBowl) = c.tempNumBowl();
    (side == 0 ? player1AllScore : player2AllScore) = c.allScore();
}

// "0" is the local player's throw and "1" the computer's; other payloads are ignored. A paused
// clock never completes, so AutoShoot cannot fire after the release, and the ring keeps showing
// the time that was left until the side's next turn.
void VSPlayerManage::ShopAnim(const EventData& data) {
    const auto* which = std::get_if<std::string>(&data);
    if (!which) return;
    if (*which == "0") clocks_[0].Pause();
    if (*which == "1") clocks_[1].Pause();
}

// Charges time to the side in turn from TurnBegin to GameOver. The whole turn counts, rolling ball
// included, not just the time before the release, and the sums decide a draw.
void VSPlayerManage::FixedUpdate() {
    if (!isStartTime) return;
    (GlobalVariable::VSPlayeBattleIndex == 1 ? player1Time : player2Time) += Time::fixedDeltaTime;
}

void VSPlayerManage::TunrAmin(bool isYour) {
    if (!turnImage) return;
    turnImage->SetSprite(isYour ? yourTurn : oppoTurn);
    turnImage->SetNativeSize();
    PopTurnBanner(turnImage->transform);
}

void VSPlayerManage::ShowAndHideSocre(bool isShow) {
    if (scores) DOAnchorPosX(scores, isShow ? kScoresShownX : kScoresHiddenX, kScoresSlide);
}

// Stops the play time and both clocks before the result is worked out, so no late AutoShoot can
// follow the end of the game. `byTime` is true only for a win on equal totals.
void VSPlayerManage::GameOver() {
    isStartTime = false;
    clocks_[0].Kill();
    clocks_[1].Kill();
    if (SoundManage::Instance) SoundManage::Instance->StopBGM();
    if (topInfo) DOAnchorPosY(topInfo, 80, 0.3f).SetUpdate(true);
    SetShown(gameInfo, false);
    SetShown(gameOver, true);
    const bool won = Player1Wins(player1AllScore, player2AllScore, player1Time, player2Time);
    ShowResult(won, won && player1AllScore == player2AllScore);
}

// Fills the result panel and schedules the return to the lobby. A plain versus game records its
// outcome in the battle (1 won, 2 lost), while a championship game advances the bracket instead.
// The colours, names, totals and times further down are common to both.
void VSPlayerManage::ShowResult(bool won, bool byTime) {
    GameObject* panel = gameOver;
    auto& battle = GlobalVariable::vsBattle;
    if (SoundManage::Instance) won ? SoundManage::Instance->ResultWin() : SoundManage::Instance->ResultLose();
    SetShown(panel, won ? "Socres/ServerScore/Winner" : "Socres/ClientScore/Winner", true);
    Image* result = Child<Image>(panel, "WinOrLose");
    if (result) result->SetSprite(won ? yourWin : yourLose);
    const Player* me =
        battle && battle->player1 ? battle->player1.get() : GlobalVariable::currentPlayer.get();
    if (!GlobalVariable::isChampionships) {
        SetShown(panel, "ChampionshipsBg", false);
        if (won) {
            Text* money = Child(panel, "Money/Coins/Text");
            if (money && me)
                DOCounter(money, 0, me->playerCoins, 1.8f)
                    .SetDelay(byTime ? 1.2f : 1.1f)
                    .SetUpdate(true)
                    .OnComplete([this] {
                        // The win is recorded when the coin counter ends: 1.1 + 1.8 = 2.9 s after
                        // the panel opens, or 3.0 s for a win by time, and the lobby delay starts
                        // only then. The battle is read again from the global because it may have
                        // been cleared meanwhile.
                        if (GlobalVariable::vsBattle) GlobalVariable::vsBattle->battleResult = 1;
                        Invoke(
                            "ReturnLobby", [this] { ReturnLobby(); }, kLobbyAfter);
                    });
            else if (battle) {
                // With no counter to wait for, the win is recorded and the return scheduled at
                // once.
                battle->battleResult = 1;
                Invoke(
                    "ReturnLobby", [this] { ReturnLobby(); }, kLobbyAfter);
            }
            InvokeRepeating(
                "FlyCoin", [this] { FlyCoin(); }, 1.0f, 0.1f);
        } else {
            if (battle) battle->battleResult = 2;
            Invoke(
                "ReturnLobby", [this] { ReturnLobby(); }, kLobbyAfter);
        }
        if (battle) battle->isOver = true;
    } else {
        // Has to come before the label is chosen, because StageWon reads the level that holds
        // after this call.
        Bracket::Advance(won);
        if (const char* stage = won ? StageWon(GlobalVariable::championshipsLevel) : nullptr)
            SetText(Child(panel, "ChampionshipsBg/BattleLevel/Level"), stage);
        SetShown(panel, "ChampionshipsBg", true);
        SetShown(panel, "TitleBg", false);
        SetShown(panel, "Money", false);
        Invoke(
            "ReturnLobby", [this] { ReturnLobby(); }, kLobbyAfter);
    }

    // Both sides, whatever the kind of game.
    const auto colours = VenueColours(GlobalVariable::lanSceneIndex);
    if (Image* title = Child<Image>(panel, "TitleBg")) title->SetColor(colours[1]);
    if (Image* top = Child<Image>(panel, "TitleBg/Top")) top->SetColor(colours[0]);
    const int venue = GlobalVariable::lanSceneIndex;
    // A venue outside the list keeps the title text already on the panel.
    if (venue >= 0 && venue < static_cast<int>(ProductConfig::scenes.size()))
        SetText(Child(panel, "TitleBg/Title"), ProductConfig::scenes[static_cast<size_t>(venue)].sceneName);
    if (result) result->SetNativeSize();
    const Player* other = battle && battle->player2 ? battle->player2.get() : nullptr;
    // Side 1's row goes under "ServerScore" and side 2's under "ClientScore". A side without a
    // profile is listed as "Player", still with its total and time.
    const struct {
        const char* path;
        const Player* p;
        int total;
        float time;
    } rows[] = {{"Socres/ServerScore/", me, player1AllScore, player1Time},
                {"Socres/ClientScore/", other, player2AllScore, player2Time}};
    for (const auto& r : rows) {
        const std::string at = r.path;
        SetText(Child(panel, at + "Name"), r.p ? r.p->playerName : "Player");
        SetText(Child(panel, at + "Score/TotalScore"), "Total:" + std::to_string(r.total));
        SetText(Child(panel, at + "Time"), "Time:" + Utils::GetFormatTime(r.time));
        ShowPicture(Child<Image>(panel, at + "Icon"), r.p);
    }
    if (me) {
        SetText(Child(panel, "Money/Jewel/Text"), std::to_string(me->playerJewel));
        SetText(Child(panel, "Money/Coins/Text"), std::to_string(me->playerCoins));
    }
}

void VSPlayerManage::FlyCoin() {
    // Counts before comparing, so exactly kCoinFlights calls get through and the next one cancels
    // the repetition. A call whose coin could not be made still uses up one of them.
    if (++animTimes > kCoinFlights || !coinsPlane) {
        CancelInvoke("FlyCoin");
        return;
    }
    GameObject* coin = Prefabs::Instantiate(coins, coinsPlane);
    if (!coin) return;
    Transform* t = coin->transform();
    t->SetLocalPosition(Vector3::zero());
    DOLocalMove(t, {115, 390, 0}, 0.2f).SetUpdate(true).OnComplete([coin] {
        if (SoundManage::Instance) SoundManage::Instance->SmallCoins();
        GameObject::Destroy(coin);
    });
}

void VSPlayerManage::Pause() {
    PauseGame();
}

void VSPlayerManage::PauseCancel() {
    ResumeGame();
}

// Leaving in mid-game gives no result: a championship goes back to level 1, and a versus battle is
// marked not over with result 0, unlike the 1 or 2 of a finished game. This is written before
// LeaveGame so that it is in place when the game is left.
void VSPlayerManage::PauseOK() {
    if (GlobalVariable::isChampionships) {
        GlobalVariable::championshipsLevel = 1;
    } else if (auto& battle = GlobalVariable::vsBattle) {
        battle->isOver = false;
        battle->battleResult = 0;
    }
    LeaveGame();
}

void VSPlayerManage::TimeOutReturn() {
    // CheckNetwork stopped the time, and the time scale is global, so it has to be restored before
    // leaving or it would stay at 0 in the next screen.
    if (Time::timeScale < 1) Time::timeScale = 1;
    PauseOK();
}

// Once the network is gone, the time-out panel opens and the game time stops. A later check that
// finds the network back just returns; it neither closes the panel nor restarts the time.
void VSPlayerManage::CheckNetwork() {
    if (HttpManage::GetNetworkStatus()) return;
    SetShown(timeOut, true);
    Time::timeScale = 0;
}

void VSPlayerManage::ShowPausePanel() {
    SetShown(pause, true);
}

void VSPlayerManage::HidePausePanels() {
    SetShown(pause, false);
}

// The time-out panel counts as a pause panel here, although HidePausePanels closes only the
// ordinary one.
bool VSPlayerManage::PausePanelShown() const {
    return (pause && pause->activeSelf()) || (timeOut && timeOut->activeSelf());
}

void VSPlayerManage::OnLeaving() {
    if (GlobalVariable::adStatus) Utils::ShowAd();
}
