/*
 * Runs a LAN match on each of the two phones, from the opening panel through the alternating turns
 * to the result screen and the way back to the lobby. Both phones run the same code, and IsMyTurn
 * decides whether this one throws its own ball or rolls a mirror of the opponent's. What the
 * messages bring waits in MatchHandover, and FixedUpdate takes it on the main thread. A count
 * received there is scored in ShowSideScore, which schedules the turn check and then ChangePlayer
 * for the next ball. The turn is kept 1-based (1 server, 2 client), while score cards and throwers
 * are numbered from 0, so conversions between the two run through the code.
 */
#include "lan/MultiPlayerManage.h"

#include <algorithm>

#include "bowling/EquipmentLooks.h"
#include "bowling/GameHelp.h"
#include "bowling/RackPin.h"
#include "core/DragonAnimManage.h"
#include "core/GlobalVariable.h"
#include "core/Player.h"
#include "core/SoundManage.h"
#include "engine/flow/Tween.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "host/FunctionInterface.h"
#include "lan/GameMgr.h"
#include "lan/LocalNetManager.h"
#include "lan/MatchHandover.h"
#include "lan/MultiPlayerBallController.h"
#include "lan/MultiPlayerBottle.h"
#include "lan/MultiPlayerBottleManage.h"
#include "lan/MultiPlayerScoreItem.h"
#include "lobby/Utils.h"

namespace {
constexpr float kScoresShownX = 260.0f;
constexpr float kScoresHiddenX = -120.0f;
constexpr float kCameraGlide = 1.0f;
// The same z at which the thrower's ball stops sending its steering
// (MultiPlayerBallController::kSteerUntilZ), so the two need to change together.
constexpr float kMirrorFastZ = 6.5f;
constexpr float kMirrorFastSpeed = 10.0f;
constexpr float kFineStep = 0.005f;

ThrowCycle::Rules LanRules() {
    ThrowCycle::Rules r;
    r.ballTemplate = "BowlLan";
    r.rackTemplate = "BottleLan";
    r.cards = {ScoreCore::Rules::Lan(true), ScoreCore::Rules::Lan(false)};
    // The next ball is scheduled by ShowSideScore, after the count has been booked.
    r.nextBallBeforeScoring = false;
    // The opponent's phone plays on while this one shows its pause panel, so time keeps running
    // here.
    r.pauseStopsTime = false;
    return r;
}

void Raise(EventsKey key, const EventData& data = {}) {
    EventsManage::GetInstance()->TriigerEvent(key, data);
}

// A null root, an unknown path or an object without a Text is skipped silently, so callers can
// pass panels that are not assigned.
void SetText(Transform* root, const std::string& path, const std::string& text) {
    Transform* t = root ? root->Find(path) : nullptr;
    if (!t) return;
    if (auto* label = t->gameObject()->GetComponent<Text>()) label->SetText(text);
}

const Player* LocalPlayer() {
    return GlobalVariable::currentPlayer.get();
}
}  // namespace

MultiPlayerManage::MultiPlayerManage() : ThrowCycle(LanRules()) {}

void MultiPlayerManage::Awake() {
    Instance = this;
}

void MultiPlayerManage::OnDestroy() {
    // A newer controller may already have put itself in Instance; then it is left in place.
    if (Instance == this) Instance = nullptr;
    MatchHandover::GetInstance().Close();
}

void MultiPlayerManage::OnEnable() {
    ThrowCycle::OnEnable();
    // The binding must match the one in OnDisable exactly, or the handler stays attached after the
    // controller is disabled.
    EventsManage::GetInstance()->AttachEvent(
        EventsKey::BowlOutArea, EventsManage::CommonEvent::Bind<&MultiPlayerManage::SendDownBottle>(this));
}

void MultiPlayerManage::OnDisable() {
    ThrowCycle::OnDisable();
    EventsManage::GetInstance()->DetachEvent(
        EventsKey::BowlOutArea, EventsManage::CommonEvent::Bind<&MultiPlayerManage::SendDownBottle>(this));
}

// Compares this phone's side with the side that throws; both are 1 for the server and 2 for the
// client.
bool MultiPlayerManage::IsMyTurn() const {
    return GlobalVariable::lanPlayerIndex == GlobalVariable::lanPlayerCurrnetIndex;
}

void MultiPlayerManage::Start() {
    FunctionInterface::TrackEvent(TrackEventID::GameMode, {{"GameScene", "Lan Mode"}});
    Time::fixedDeltaTime = 0.02f;
    // Opened before the first messages go out, because a closed hand-over drops whatever arrives.
    MatchHandover::GetInstance().Open();
    GameMgr::GetInstance().StartSendHeartBeat();
    // A list left by a throw of an earlier match would otherwise open this match's first list.
    GlobalVariable::downBottleList.clear();
    ThrowCycle::Start();
    // The server side opens every match. The turn is set before SendCurrentPlayer and counts from
    // 1, while SetThrower takes the side from 0.
    GlobalVariable::lanPlayerCurrnetIndex = 1;
    SetThrower(0);
    GameMgr::GetInstance().SendCurrentPlayer();
    GameMgr::GetInstance().SendPlayerInfo();
}

size_t MultiPlayerManage::ChooseVenue() {
    // Without the lower limit a negative index would turn into a huge size_t; -1 becomes venue 0.
    return static_cast<size_t>(std::max(0, GlobalVariable::lanSceneIndex));
}

void MultiPlayerManage::SetUpScreen() {
    if (Camera* cam = Camera::main()) mainCamera = cam->transform;
    if (gameInfo) gameInfo->SetActive(false);
    if (gameOver) gameOver->SetActive(false);
    if (timeOutPanel) timeOutPanel->SetActive(false);
    if (pausePanel) pausePanel->SetActive(false);
    // With a start animation assigned, GameStart is not called from here.
    if (!gameStartAnimation) GameStart();
}

// Side 0 is the server. The frame is a 0-based index that is used without a range check.
FrameCells* MultiPlayerManage::FrameOnScreen(int side, int frame) {
    auto& items = side == 0 ? serverScoreItems : clientScoreItems;
    return items[static_cast<size_t>(frame)];
}

Text* MultiPlayerManage::TotalOnScreen(int side) {
    return side == 0 ? playerServerTotalScore : playerClientTotalScore;
}

// Here the side is 1 or 2, not 0 or 1. On the client phone (lanPlayerIndex 2) side 2 gives the
// local player and side 1 the opponent; on the server phone it is the other way round. The result
// can be null, so callers check it.
const Player* MultiPlayerManage::SidePlayer(int side) const {
    const bool mine = (side == 2) == (GlobalVariable::lanPlayerIndex == 2);
    return mine ? LocalPlayer() : GlobalVariable::battlePlayer.get();
}

void MultiPlayerManage::GameStart() {
    if (vsPanel) {
        vsPanel->SetActive(true);
        if (Transform* vs = vsPanel->transform()->Find("VS"))
            DragonAnimManage::GetInstance()->PlayAnimation(vs->gameObject(), "newAnimation");
    }
    Invoke(
        "InitLanData", [this] { InitLanData(); }, 0.1f);
    Invoke(
        "TurnBegin", [this] { TurnBegin(); }, kOpening);
}

// Runs once during the opening and again from TurnBegin, so it must stay repeatable: it writes
// whole texts and absolute targets and adds nothing to earlier values.
void MultiPlayerManage::InitLanData() {
    const Player* serverSide = SidePlayer(1);
    const Player* clientSide = SidePlayer(2);
    if (vsPanel) {
        for (int side = 1; side <= 2; ++side) {
            Transform* box = vsPanel->transform()->Find("Player" + std::to_string(side));
            const Player* p = SidePlayer(side);
            if (!box || !p) continue;
            SetText(box, "Name", p->playerName);
            SetText(box, "Level/Value", "Lv." + std::to_string(p->playerLv));
            if (Transform* icon = box->Find("Icon")) {
                Vector3 to = icon->localPosition();
                to.x = 0;
                DOLocalMove(icon, to, kIconSlide);
            }
        }
    }
    for (int side = 1; side <= 2; ++side) {
        Transform* icon =
            topInfo ? topInfo->Find(side == 1 ? "PlayerServer/Icon" : "PlayerClient/Icon") : nullptr;
        const Player* p = SidePlayer(side);
        if (!icon || !p) continue;
        SetText(icon, "Name", p->playerName);
        SetText(icon, "Level", "Lv." + std::to_string(p->playerLv));
        SetText(icon, "Coins/CoinsValue", std::to_string(p->playerCoins));
        // Our own threshold is the one the lobby worked out; the opponent's follows from its level.
        const int levelUp =
            p == LocalPlayer() ? GlobalVariable::currentLevelUpExp : Utils::GetNextLevelExp(p->playerLv);
        Transform* bar = icon->Find("Exp/ExpValue");
        // An experience of 150 against a threshold of 200 fills 0.75 of the bar. A threshold of 0
        // gives an empty bar instead of a division by zero, and experience above the threshold
        // stops at a full bar.
        if (auto* fill = bar ? bar->gameObject()->GetComponent<Image>() : nullptr)
            fill->SetFillAmount(
                levelUp > 0
                    ? std::clamp(static_cast<float>(p->playerExp) / static_cast<float>(levelUp), 0.0f, 1.0f)
                    : 0.0f);
    }
    // The score area and the sliding totals name both sides too.
    Transform* info = gameInfo ? gameInfo->transform() : nullptr;
    SetText(info, "Socres/ServerScore/Name", serverSide ? serverSide->playerName : "");
    SetText(info, "Socres/ClientScore/Name", clientSide ? clientSide->playerName : "");
    if (scores) {
        SetText(scores->transform, "ServerName", serverSide ? serverSide->playerName : "");
        SetText(scores->transform, "ClientName", clientSide ? clientSide->playerName : "");
    }
}

void MultiPlayerManage::MoveTopInfo(float y, bool unscaled) {
    if (!topInfo) return;
    Vector3 to = topInfo->localPosition();
    to.y = y;
    DOLocalMove(topInfo, to, kTopInfoSlide).SetUpdate(unscaled);
}

void MultiPlayerManage::TurnBegin() {
    InitLanData();  // the opponent's profile may have come during the opening
    if (vsPanel) vsPanel->SetActive(false);
    MoveTopInfo(kTopInfoShownY, false);
    if (gameInfo) gameInfo->SetActive(true);
    if (player1Choose) player1Choose->SetActive(true);
    if (player2Choose) player2Choose->SetActive(false);
    // From here FixedUpdate adds time to the clock of the side that has the turn.
    isStartTime = true;
    // Matching the expected turn to the current one lets the first ChangePlayer pass without
    // waiting.
    expectedTurn_ = GlobalVariable::lanPlayerCurrnetIndex;
    ChangePlayer();
}

void MultiPlayerManage::TunrAmin(bool isYour) {
    if (!turnImage) return;
    turnImage->SetSprite(isYour ? yourTurn : oppoTurn);
    turnImage->SetNativeSize();
    PopTurnBanner(turnImage->transform);
}

void MultiPlayerManage::CameraTo(Vector3 position, Vector3 euler) {
    if (!mainCamera) return;
    DOMove(mainCamera, position, kCameraGlide);
    DOLocalRotate(mainCamera, euler, kCameraGlide);
}

// BallItem and PrepareBall read the flag, so it has to be set before the base class creates the
// ball.
void MultiPlayerManage::CreateBowl(bool isController) {
    nextBallControlled_ = isController;
    ThrowCycle::CreateBowl();
}

int MultiPlayerManage::BallItem() {
    if (nextBallControlled_) return EquipmentLooks::LocalLooks().ball;
    return EquipmentLooks::LooksOf(GlobalVariable::battlePlayer.get()).ball;
}

// Keeps the ball's controller and body for MirrorStep, and tells the ball whether the player
// throws it or the messages move it.
void MultiPlayerManage::PrepareBall(GameObject* ball) {
    ballController = ball->GetComponent<MultiPlayerBallController>();
    ballObject = ball->GetComponent<Rigidbody>();
    if (ballController) ballController->InitBowl(nextBallControlled_);
}

void MultiPlayerManage::ChangePlayer() {
    // The watcher takes the turn from message 7: when the thrower's frame ended, its next-ball
    // step waits for it, so both phones agree whose ball comes next however late it arrives.
    if (GlobalVariable::lanPlayerCurrnetIndex != expectedTurn_) {
        // Nothing has been changed yet, and FixedUpdate tries again at every step. On the client
        // phone, after the server's frame, expectedTurn_ is 2 while the current turn is still 1;
        // the ball is created once the turn becomes 2.
        waitingForTurn_ = true;
        return;
    }
    waitingForTurn_ = false;
    const int turn = GlobalVariable::lanPlayerCurrnetIndex;
    // This part runs before every ball, also when the same side throws again, so the list of
    // fallen pins starts empty each time.
    SetThrower(turn - 1);
    if (player1Choose) player1Choose->SetActive(turn == 1);
    if (player2Choose) player2Choose->SetActive(turn == 2);
    GlobalVariable::downBottleList.clear();
    if (IsMyTurn()) {
        if (GameHelp::instance) GameHelp::instance->PlayHelpArmature();
        Raise(EventsKey::ChangeMaterials, std::string("Host"));
        TunrAmin(true);
        CameraTo(GlobalVariable::DEFAULT_CAMERA_POSTION, GlobalVariable::DEFAULT_CAMERA_ROTATION);
        CreateBowl(true);
        // Stays set until ApplyDownList has received this ball's list; the watcher's branch does
        // not raise it.
        isBottleActivity = true;
    } else {
        Raise(EventsKey::ChangeMaterials, std::string("Client"));
        TunrAmin(false);
        CameraTo(GlobalVariable::WAIT_PLAYER_CAMERA_POSTION, GlobalVariable::WAIT_PLAYER_CAMERA_ROTATION);
        CreateBowl(false);
    }
    Raise(EventsKey::BottleClear);
    Raise(EventsKey::BottleReset);
    ShowAndHideSocre(true);
    Invoke(
        "HideScore", [this] { HideScore(); }, 2.0f);
}

void MultiPlayerManage::ShowAndHideSocre(bool isShow) {
    if (scores) DOAnchorPosX(scores, isShow ? kScoresShownX : kScoresHiddenX, 0.2f);
}

void MultiPlayerManage::SendDownBottle(const EventData&) {
    if (GlobalVariable::isGameOver || !IsMyTurn()) return;
    // The list is read when the delay ends, not when the ball leaves, so pins that fall in between
    // are still reported.
    Invoke(
        "SendDownBottle", [] { GameMgr::GetInstance().SendDownResult(GlobalVariable::downBottleList); },
        kSendDownAfter);
}

// Only sends the count. It is booked when it comes back through the hand-over, so both phones
// score a throw by the same path in ShowSideScore.
void MultiPlayerManage::ShowScore() {
    if (!IsMyTurn()) return;
    const int index = GlobalVariable::lanPlayerIndex;
    GameMgr::GetInstance().SendResult(index == 1 ? serverTempSocre : clientTempScore, index);
}

void MultiPlayerManage::FixedUpdate() {
    // Adds the length of the step rather than counting steps, because MirrorStep changes that
    // length during a roll.
    if (isStartTime)
        (GlobalVariable::lanPlayerCurrnetIndex == 1 ? playerServerTime : playerClientTime) +=
            Time::fixedDeltaTime;
    // Taken first, so that a turn or a release that has just arrived already takes effect in this
    // step.
    TakeHandover();
    if (waitingForTurn_) ChangePlayer();
    MirrorStep();
}

void MultiPlayerManage::TakeHandover() {
    MatchHandover::Taken t = MatchHandover::GetInstance().Take();
    if (t.ballPostion) ballPostion = *t.ballPostion;
    if (t.acex) acex = *t.acex;
    if (t.isShoot) {
        isShoot = true;
        // A new throw starts with the steering that came along with it, or straight. Otherwise the
        // last steering of the previous throw would bend it.
        acex = t.acex.value_or(0);
    }
    // Single pins mark only the indicator; the rack itself is corrected by the full list below.
    for (int pin : t.downBottles)
        if (multiPlayerBottle) multiPlayerBottle->SyncBottleByIndex(pin);
    // The pins are brought into line before the scores of the same batch are booked.
    if (t.bottleDownArray) ApplyDownList(*t.bottleDownArray);
    for (const auto& s : t.scores) ShowSideScore(s.playerIndex, s.pins);
    if (t.isTimeOut) ShowTimeOut();
}

// Forces the indicator and the rack to the thrower's result, whatever the local physics did. With
// the list {0, 3}, pins 0 and 3 go down and every other pin stands again, even one that fell only
// on this phone.
void MultiPlayerManage::ApplyDownList(const std::vector<int>& pins) {
    if (multiPlayerBottle) multiPlayerBottle->SyncBottle(pins);
    // Counting ends before the rack is altered, as the list settles this ball.
    isBottleActivity = false;
    firstListApplied_ = true;
    auto* rack = bottleObject ? bottleObject->gameObject()->GetComponent<MultiPlayerBottleManage>() : nullptr;
    if (!rack) return;
    // Pins that already have isScore set are passed over, so they are not put down a second time.
    for (int i : pins)
        if (RackPin* pin = rack->Pin(i); pin && !pin->isScore) rack->SyncDown(i);
    // A list as long as the rack leaves no pin to stand up again.
    if (pins.size() >= static_cast<size_t>(Rack::kPinCount)) return;
    for (int i = 0; i < Rack::kPinCount; ++i)
        if (std::find(pins.begin(), pins.end(), i) == pins.end()) rack->SyncReset(i);
}

void MultiPlayerManage::MirrorStep() {
    // The thrower's phone rolls its own ball; only the watcher's mirror ball follows the messages.
    const bool mirror = ballController && !ballController->isController && ballObject &&
                        ballController->gameObject->activeInHierarchy();
    if (isShoot && !mirror && ballController && !ballController->isController) {
        // The mirror ball has gone past the pins.
        isShoot = false;
        // The fine step set near the pins must not outlast the roll.
        Time::fixedDeltaTime = BallRoll::kThrowStep;
    }
    // With no roll under way the start values are restored, so a throw begins at 4.5 and not at
    // the high speed the last one ended with.
    if (!isShoot || !mirror) {
        if (!isShoot) {
            speed = 4.5f;
            acceleration = 0.5f;
        }
        return;
    }
    const float dt = Time::fixedDeltaTime;
    // The ball is kinematic only until its first rolling step, so the sound starts once per throw.
    if (ballObject->isKinematic()) {
        ballObject->SetKinematic(false);
        if (SoundManage::Instance) SoundManage::Instance->RollBall();
    }
    // With a step of 0.02 the first pass raises the speed from 4.5 to 4.51 and moves the ball
    // 0.0902 forward. The steering is a share of that distance: an acex of 0.1 adds 0.00902
    // sideways.
    speed += acceleration * dt;
    const Quaternion turn = Quaternion::Euler(eulerAngleVelocity * (dt * speed * BallRoll::kSpinFactor));
    ballObject->MoveRotation(ballObject->rotation() * turn);
    ballObject->MovePosition(ballObject->position() + Vector3{acex, 0, 1} * (speed * dt));
    const float z = ballObject->position().z;
    if (mainCamera) {
        if (z >= BallRoll::kCameraSwitchZ) {
            // At a speed of 10 a step of 0.005 moves the ball 0.05, where a step of 0.02 would
            // move it 0.2 at once into the pins.
            Time::fixedDeltaTime = kFineStep;
            mainCamera->SetPosition(GlobalVariable::cameraBattlePostion);
            mainCamera->SetRotation(Quaternion::Euler(GlobalVariable::cameraBattleRotation));
        } else {
            Vector3 p = mainCamera->position();
            // Until the switch the camera follows 1.3 behind the ball and keeps its own x and y.
            p.z = z - 1.3f;
            mainCamera->SetPosition(p);
        }
    }
    // Set again at every step beyond this z, so the acceleration no longer builds up.
    if (z >= kMirrorFastZ) speed = kMirrorFastSpeed;
    if (z >= GlobalVariable::bowlOutAreaDistance) {
        isShoot = false;
        Time::fixedDeltaTime = BallRoll::kThrowStep;
    }
}

// Runs on the thrower's phone and on the watcher's, so both cards advance from the same counts.
void MultiPlayerManage::ShowSideScore(int playerIndex, int pins) {
    // The count is for the side that has the turn.
    const int turn = GlobalVariable::lanPlayerCurrnetIndex;
    if (playerIndex != turn) {
        Debug::LogWarning("LAN: a count for the side not throwing is ignored");
        return;
    }
    if (turn == 1) {
        Debug::Log("showServer");
        serverTempSocre = pins;
    } else {
        clientTempScore = pins;
    }
    isShoot = false;
    // The side is chosen before ScoreThrow, so that the pins go to its card.
    SetThrower(turn - 1);
    const ScoreCore::Outcome o = ScoreThrow(pins);
    // 3 - turn swaps the sides: 1 gives 2 and 2 gives 1. While the frame goes on, the same side is
    // expected again and ChangePlayer does not have to wait.
    expectedTurn_ = o.passesTurn || o.frameEnded ? 3 - turn : turn;
    // The turn and the frame's end are captured by value, since the shared turn may have moved on
    // before the delay is over.
    Invoke(
        "TurnCheck",
        [this, turn, frameEnded = o.passesTurn || o.frameEnded] {
            // Only the phone that threw passes the turn and announces it. The other one leaves its
            // turn index alone here and waits for the message in ChangePlayer.
            if (frameEnded && GlobalVariable::lanPlayerIndex == turn) {
                GlobalVariable::lanPlayerCurrnetIndex = 3 - turn;
                SwitchPlayer();
            }
            (turn == 1 ? serverTempRound : clientTempRound) = turn == 1 ? serverRound : clientRound;
            (turn == 1 ? serverTempSocre : clientTempScore) = 0;
            Invoke(
                "ChangePlayer", [this] { ChangePlayer(); }, kNextBallAfter);
        },
        kTurnCheckAfter);
}

void MultiPlayerManage::SwitchPlayer() {
    GameMgr::GetInstance().SwitchPlayType();
}

// Copies the card into the fields of its side. A finished card shows FrameCount as its round
// instead of the card's own value.
void MultiPlayerManage::OnCardChanged(int side) {
    const ScoreCore& c = card(side);
    const int round = c.finished() ? ScoreCore::FrameCount : c.round();
    (side == 0 ? serverRound : clientRound) = round;
    (side == 0 ? serverTempNumBowl : clientTempNumBowl) = c.tempNumBowl();
    (side == 0 ? serverAllScore : clientAllScore) = c.allScore();
}

void MultiPlayerManage::GameOver() {
    // Stops both clocks; their values decide a tie in GameOverData.
    isStartTime = false;
    if (SoundManage::Instance) SoundManage::Instance->StopBGM();
    // Unscaled, so the slide does not depend on the time scale at the end of the match.
    MoveTopInfo(kTopInfoAwayY, true);
    if (gameInfo) gameInfo->SetActive(false);
    if (gameOver) gameOver->SetActive(true);
    GameOverData();
}

void MultiPlayerManage::GameOverData() {
    // The higher total wins, and with equal totals the shorter throwing time. At 150 to 150 with
    // 62 seconds for the server and 58 for the client, side 2 wins; if the times are equal too,
    // the client side wins. Each phone works this out from its own totals and clocks.
    const bool serverWins = serverAllScore > clientAllScore ||
                            (serverAllScore == clientAllScore && playerServerTime < playerClientTime);
    winner_ = serverWins ? 1 : 2;
    Debug::Log("LAN match over: side " + std::to_string(winner_) + " wins, " +
               std::to_string(serverAllScore) + " to " + std::to_string(clientAllScore));
    const bool iWin = winner_ == GlobalVariable::lanPlayerIndex;
    if (SoundManage::Instance) {
        if (iWin)
            SoundManage::Instance->ResultWin();
        else
            SoundManage::Instance->ResultLose();
    }
    Transform* panel = gameOver ? gameOver->transform() : nullptr;
    Transform* word = panel ? panel->Find("WinOrLose") : nullptr;
    if (auto* image = word ? word->gameObject()->GetComponent<Image>() : nullptr) {
        image->SetSprite(iWin ? yourWin : yourLose);
        image->SetNativeSize();
    }
    for (int side = 1; side <= 2; ++side) {
        const std::string at = side == 1 ? "Socres/ServerScore/" : "Socres/ClientScore/";
        const Player* p = SidePlayer(side);
        SetText(panel, at + "Name", p ? p->playerName : "");
        SetText(panel, at + "Score/TotalScore",
                "Total:" + std::to_string(side == 1 ? serverAllScore : clientAllScore));
        SetText(panel, at + "Time",
                "Time:" + Utils::GetFormatTime(side == 1 ? playerServerTime : playerClientTime));
        if (Transform* mark = panel ? panel->Find(at + "Winner") : nullptr)
            mark->gameObject()->SetActive(side == winner_);
    }
    Invoke(
        "ReturnLobby", [this] { ReturnLobby(); }, kReturnAfter);
}

void MultiPlayerManage::ShowPause() {
    PauseGame();
}

void MultiPlayerManage::ShowPausePanel() {
    if (pausePanel) pausePanel->SetActive(true);
}

void MultiPlayerManage::HidePausePanels() {
    if (pausePanel) pausePanel->SetActive(false);
}

bool MultiPlayerManage::PausePanelShown() const {
    return pausePanel && pausePanel->activeSelf();
}

void MultiPlayerManage::PauseForExit() {
    // Sent before leaving, because OnLeaving closes the connection and a message without one is
    // dropped.
    GameMgr::GetInstance().SendPlayerTimeOut();
    LeaveGame();
}

// Only shows the panel; the match is left through TimeOutReturnLobby, which sends nothing to the
// other phone.
void MultiPlayerManage::ShowTimeOut() {
    if (timeOutPanel) timeOutPanel->SetActive(true);
}

void MultiPlayerManage::TimeOutReturnLobby() {
    LeaveGame();
}

void MultiPlayerManage::OnLeaving() {
    // The heartbeat ends with the match rather than ticking on into the lobby.
    GameMgr::GetInstance().CloseTimer();
    // Messages that still arrive while the sockets are being closed are dropped from here on.
    // OnDestroy closes the hand-over again, which covers a controller that goes without passing
    // through here.
    MatchHandover::GetInstance().Close();
    LocalNetManager::GetInstance().CloseServer();
    LocalNetManager::GetInstance().CloseClient();
}
