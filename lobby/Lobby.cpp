#include "lobby/Lobby.h"

#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "host/FunctionInterface.h"
#include "startup/Loading.h"

void Lobby::BtnClick(const std::string& btnName) {
    if (btnName != "Personal") return;
    if (SoundManage::Instance) SoundManage::Instance->BtnClick();
    const Trial& t = GlobalVariable::trialInfo;
    const bool allOnTrial = t.ballTrial != 0 && t.pinTrial != 0 && t.laneTrial != 0;
    if (GlobalVariable::isBallTrial && GlobalVariable::isPinTrial && GlobalVariable::isLaneTrial &&
        !allOnTrial)
        EventsManage::GetInstance()->TriigerEvent(EventsKey::ShowDialog, std::string("Trial"));
    else
        PlaySinglePlayer();
}

void Lobby::PlaySinglePlayer() {
    FunctionInterface::TrackEvent(TrackEventID::GameMode, {{"GameScene", "Personal"}});
    ChangeScene(1);
}

void Lobby::ChangeScene(int index) {
    if (!loading) return;
    loading->scene = index;
    loading->gameObject->SetActive(true);
}
