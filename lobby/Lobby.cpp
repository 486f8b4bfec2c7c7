/*
 * Switches between the lobby's panels and turns button presses into dialog requests, sent as
 * events through EventsManage. Start reads the state that earlier play left in GlobalVariable and
 * decides what greets the player; Update then applies a pending championship once and handles the
 * back key. Panels are shown and hidden by activating their objects, so which one is active is
 * itself the navigation state.
 */
#include "lobby/Lobby.h"

#include "core/Battle.h"
#include "core/GlobalVariable.h"
#include "core/HttpManage.h"
#include "core/SoundManage.h"
#include "engine/input/Input.h"
#include "engine/platform/Calendar.h"
#include "host/FunctionInterface.h"
#include "lobby/TimeManage.h"
#include "lobby/Utils.h"
#include "save/GameDataManger.h"
#include "startup/Loading.h"

namespace {
constexpr int kCheckIns = 7;
constexpr int kSinglePlayerScene = 1;

void Raise(EventsKey key, const std::string& text) {
    EventsManage::GetInstance()->TriigerEvent(key, text);
}

void Click() {
    if (SoundManage::Instance) SoundManage::Instance->BtnClick();
}

void SetShown(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

bool Lobby::IsCheckInDay() {
    // Days are compared by their number within the year, so a stored day equal to today's blocks a
    // second check-in. With currentLoginDays at 6 the last one is still offered, at 7 none is.
    return GlobalVariable::currentLoginDays < kCheckIns &&
           Calendar::DayOfYear() != GameDataManger::GetLoginDays();
}

void Lobby::Start() {
    if (SoundManage* sound = SoundManage::Instance) {
        if (!GlobalVariable::musicStatus) sound->TurnOnOrOffMusic(false);
        sound->PlayLobbyBGM();
    }
    GlobalVariable::isBallTrial = Utils::GetTrialBallStatus();
    GlobalVariable::isPinTrial = Utils::GetTrialPinStatus();
    GlobalVariable::isLaneTrial = Utils::GetTrialLaneStatus();
    if (IsCheckInDay()) {
        if (GlobalVariable::currentLoginDays == 1) FunctionInterface::TrackTomorrowTurnOn();
        if (GlobalVariable::currentLoginDays == 4) FunctionInterface::TrackFiveDaysTurnOn();
        Invoke(
            "CheckIn", [this] { CheckIn(); }, kCheckInDelay);
    }
    // Applied in the first frame, after every start: the splash's start shows the main panel.
    championshipPending_ = GlobalVariable::championshipsLevel > 1;
    const auto& battle = GlobalVariable::vsBattle;
    if (!GlobalVariable::isChampionships && battle && battle->isOver) {
        // Cleared before the dialog is raised, so one battle's result is not shown again at a
        // later start.
        battle->isOver = false;
        Raise(EventsKey::ShowDialog, "Result");
    }
    FunctionInterface::HideBanner();
    if (!GlobalVariable::adStatus) SetShown(no_ad, false);
}

void Lobby::OnEnable() {
    EventsManage::GetInstance()->AttachEvent(EventsKey::ClearAD,
                                             EventsManage::CommonEvent::Bind<&Lobby::ClearAD>(this));
}

void Lobby::OnDisable() {
    // Must bind the same method and object as OnEnable did, so that the pair matches and a
    // disabled lobby stops listening.
    EventsManage::GetInstance()->DetachEvent(EventsKey::ClearAD,
                                             EventsManage::CommonEvent::Bind<&Lobby::ClearAD>(this));
}

void Lobby::Update() {
    if (championshipPending_) {
        championshipPending_ = false;
        SetShown(lobby, false);
        SetShown(championships, true);
    }
    if (!Input::GetKeyDown(KeyCode::Escape) && !Input::GetKeyDown(KeyCode::F12)) return;
    // The LAN room opens over the main panel without hiding it, so both are tested: with the room
    // shown the key does not quit the game.
    if (Shown(lobby) && !Shown(lan_room)) {
        FunctionInterface::ExitGame();
        return;
    }
    if (Shown(personal) && !Shown(vsPanel)) BackFromPersonal();
}

void Lobby::BackFromPersonal() {
    BackLobby(personal);
    SetShown(setting, true);
    SetShown(back, false);
}

void Lobby::BtnClick(const std::string& btnName) {
    if (btnName == "Personal") {
        Click();
        const Trial& t = GlobalVariable::trialInfo;
        // The trial dialog comes up only if all three trial flags are set and at least one slot is
        // still 0. Slots 2, 0, 1 open it; 2, 3, 1 go straight to the game.
        const bool allOnTrial = t.ballTrial != 0 && t.pinTrial != 0 && t.laneTrial != 0;
        if (GlobalVariable::isBallTrial && GlobalVariable::isPinTrial && GlobalVariable::isLaneTrial &&
            !allOnTrial)
            Raise(EventsKey::ShowDialog, "Trial");
        else
            PlaySinglePlayer();
    } else if (btnName == "Global") {
        // Tested before the click sound, because a failed check plays its own sound and shows a
        // message.
        if (!NeedsNetwork()) return;
        Click();
        SetShown(lobby, false);
        SetShown(personal, true);
        // The way back is the back button while the scene choice is shown.
        SetShown(setting, false);
        SetShown(back, true);
    } else if (btnName == "Championships") {
        if (!NeedsNetwork()) return;
        Click();
        Raise(EventsKey::ShowDialog, "ChampionshipsShow");
    } else if (btnName == "LAN") {
        Click();
        SetShown(lan_room, true);
    }
}

bool Lobby::NeedsNetwork() const {
    if (HttpManage::GetNetworkStatus()) return true;
    if (SoundManage::Instance) SoundManage::Instance->NoMoney();
    ShowMessage("Please check your network");
    return false;
}

void Lobby::BackLobby(GameObject* obj) {
    if (Shown(obj)) {
        // Done only for a panel that was really on screen. A null or hidden `obj` skips this
        // block, yet the main panel is still shown below.
        if (obj->name == "Championships" && GlobalVariable::adStatus) Utils::ShowAd();
        obj->SetActive(false);
    }
    if (SoundManage::Instance) SoundManage::Instance->BtnBack();
    SetShown(lobby, true);
}

void Lobby::CheckIn() {
    Click();
    Raise(EventsKey::ShowDialog, "CheckInShow");
}

void Lobby::Setting() {
    Click();
    Raise(EventsKey::ShowDialog, "Setting");
}

void Lobby::BattlePass() {
    Click();
    const auto& pass = GlobalVariable::currentBattlePass;
    if (!pass || !pass->passStatus) {
        Raise(EventsKey::ShowDialog, "BattlePassPreview");
        return;
    }
    if (TimeManage::Instance) TimeManage::Instance->IsShowBattlePass(true);
    Raise(EventsKey::ShowDialog, "BattlePass");
    EventsManage::GetInstance()->TriigerEvent(EventsKey::RefreshBattlePass);
}

void Lobby::ShowMore() {
    FunctionInterface::ShowMoreAD();
}

void Lobby::ChangeScene(int index) {
    if (!loading) return;
    // Stored before the panel is activated, so whatever the activation starts finds the index in
    // place.
    loading->scene = index;
    loading->gameObject->SetActive(true);
}

void Lobby::PlaySinglePlayer() {
    FunctionInterface::TrackEvent(TrackEventID::GameMode, {{"GameScene", "Personal"}});
    ChangeScene(kSinglePlayerScene);
}

void Lobby::ClearAD(const EventData&) {
    if (!GlobalVariable::adStatus) SetShown(no_ad, false);
}

bool Lobby::Shown(const GameObject* o) const {
    // A panel under an inactive parent counts as hidden, even if it is itself set active.
    return o && o->activeInHierarchy();
}

void Lobby::ShowMessage(const std::string& text) const {
    Raise(EventsKey::GameMessgae, text);
}
