/*
 * Fills in the single-player side of ThrowCycle through its hooks: which cells a score goes to,
 * how a throw's pins are counted, which panel a pause shows and what the end of the game does.
 * Fallen pins reach tempScore through the static pointer in Bowl, TakeThrowCount hands that count
 * over, and OnCardChanged copies the card's state into the public fields. The public pause, resume
 * and menu calls just forward to the base.
 */
#include "bowling/GameManage.h"

#include <algorithm>

#include "bowling/BallController.h"
#include "bowling/Bowl.h"
#include "bowling/EquipmentLooks.h"
#include "bowling/GameHelp.h"
#include "bowling/ScoreItem.h"
#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "host/FunctionInterface.h"
#include "lobby/Utils.h"

GameManage::GameManage() : ThrowCycle(Rules{}) {}

void GameManage::Awake() {
    Instance = this;
    Bowl::tempScore = &tempScore;
}

// Each static is cleared only while it still points here, so a controller that has woken in the
// meantime keeps its own registration.
void GameManage::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (Bowl::tempScore == &tempScore) Bowl::tempScore = nullptr;
}

void GameManage::SetUpScreen() {
    // Whole-picture lanes have no use for the lane shadow.
    if (EquipmentLooks::IsWholeLanePicture(EquipmentLooks::LocalLooks().lane))
        if (GameObject* shadow = GameObject::FindWithTag("LaneShadow")) shadow->SetActive(false);
    if (const auto& player = GlobalVariable::currentPlayer) {
        if (playerName) playerName->SetText(player->playerName);
        if (playerIcon && player->playerIcon)
            playerIcon->SetSprite(UI::WholeSprite(player->playerIcon.get()));
    }
    FunctionInterface::ShowBanner();
}

void GameManage::GameStart() {
    CreateBowl();
    EventsManage::GetInstance()->TriigerEvent(EventsKey::ShowTips, std::string("letGo"));
    if (GameHelp::instance) GameHelp::instance->PlayHelpArmature();
    if (ScoreItem* item = scoreItems[static_cast<size_t>(round)]) item->ShowBlock(true);
}

FrameCells* GameManage::FrameOnScreen(int, int frame) {
    return scoreItems[static_cast<size_t>(frame)];
}

Text* GameManage::TotalOnScreen(int) {
    return totalScore;
}

// Reading also clears the count, so the next throw starts from 0 and a second call for the same
// throw adds nothing.
int GameManage::TakeThrowCount() {
    const int pins = tempScore;
    tempScore = 0;
    return pins;
}

void GameManage::PrepareBall(GameObject* ball) {
    ballController = ball->GetComponent<BallController>();
    if (ballController) ballController->InitBowl();
}

void GameManage::SetScore(int score) {
    ScoreThrow(score);
}

void GameManage::OnCardChanged(int) {
    // The clamp keeps round a valid index into scoreItems even if the card has moved past its last
    // frame: with five frames, a card round of 5 gives 4.
    round = std::min(card().round(), ScoreCore::LastFrame);
    tempNumBowl = card().tempNumBowl();
    allScore = card().allScore();
}

void GameManage::GameOver() {
    Debug::Log("游戏结束");
    Time::timeScale = 0;
    GlobalVariable::personalIsCompleted = true;
    GlobalVariable::personalGamesToPay = std::min(GlobalVariable::personalGamesToPay + 1, kMostGamesToPay);
    if (SoundManage::Instance) {
        SoundManage::Instance->StopBGM();
        SoundManage::Instance->ResultWin();
    }
    Debug::Log(tempNumBowl == 2 ? "1111" : "2222");
    // With no result panel the game still counts as completed and the sounds still play, but the
    // advert below is skipped too.
    if (!result) return;
    result->SetActive(true);
    const ScoreCore::Summary sum = card().Summarise();
    // A negative bestFrame means there is none: the value reads "-" and its label is blank.
    // Otherwise the index is shown from one, so 2 reads "frame 3".
    const bool any = sum.bestFrame >= 0;
    const std::pair<const char*, std::string> values[] = {
        {"Score/Value", std::to_string(allScore)},
        {"Stats/Strikes/Value", std::to_string(sum.strikes)},
        {"Stats/Spares/Value", std::to_string(sum.spares)},
        {"Stats/Best/Value", any ? std::to_string(sum.bestScore) : "-"},
        {"Stats/Best/Frame", any ? "frame " + std::to_string(sum.bestFrame + 1) : ""}};
    // Paths the panel lacks are passed over, so a panel with just the score works as well.
    for (const auto& [path, shown] : values)
        if (Transform* value = result->transform()->Find(path))
            if (auto* text = value->gameObject()->GetComponent<Text>()) text->SetText(shown);
    if (GlobalVariable::adStatus) Utils::ShowAd();
}

void GameManage::GamePause() {
    PauseGame();
}

void GameManage::ShowPausePanel() {
    if (GlobalVariable::adStatus && FunctionInterface::GetNativeAdStatus()) {
        FunctionInterface::ShowNativeAd();
        if (pauseForAd) pauseForAd->SetActive(true);
    } else if (pause) {
        pause->SetActive(true);
    }
    FunctionInterface::ShowInterstitialForPause();
}

void GameManage::GameResume() {
    ResumeGame();
}

// Hides both panels because the choice made in ShowPausePanel is not stored.
void GameManage::HidePausePanels() {
    if (pause) pause->SetActive(false);
    if (pauseForAd) pauseForAd->SetActive(false);
    FunctionInterface::HideNativeAd();
}

bool GameManage::PausePanelShown() const {
    return (pause && pause->activeSelf()) || (pauseForAd && pauseForAd->activeSelf());
}

void GameManage::Menu() {
    LeaveGame();
}

void GameManage::PlayAgain() {
    FunctionInterface::TrackEvent(TrackEventID::GameMode, {{"GameScene", "Personal"}});
    LeaveGame(kGameScene);
}

void GameManage::OnLeaving() {
    FunctionInterface::HideNativeAd();
}
