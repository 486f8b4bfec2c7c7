/*
 * Keeps the two switches in step with the music and sound flags in GlobalVariable. Each flip
 * changes the flag, redraws from it and then saves, so the flag is the one source for both picture
 * and saved setting.
 */
#include "lobby/SettingDialog.h"

#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "save/GameDataManger.h"

namespace {
void DrawSwitch(Image* bg, RectTransform* knob, bool isOn, const Sprite& on, const Sprite& off) {
    if (knob) knob->SetAnchoredPosition({isOn ? SettingDialog::kKnobOnX : SettingDialog::kKnobOffX, 0});
    if (bg) bg->SetSprite(isOn ? on : off);
}
}  // namespace

void SettingDialog::Start() {
    DrawMusic();
    DrawSound();
}

// Also hands the flag to SoundManage, so opening the dialog applies the music setting again, not
// just a flip. DrawSound only draws.
void SettingDialog::DrawMusic() {
    DrawSwitch(musicBg, musicBlock, GlobalVariable::musicStatus, on, off);
    if (SoundManage::Instance) SoundManage::Instance->TurnOnOrOffMusic(GlobalVariable::musicStatus);
}

void SettingDialog::DrawSound() {
    DrawSwitch(soundBg, soundBlock, GlobalVariable::soundStatus, on, off);
}

void SettingDialog::TurnOnOrOffMusic() {
    GlobalVariable::musicStatus = !GlobalVariable::musicStatus;
    DrawMusic();
    // The call takes no value, so the flag must already be flipped.
    GameDataManger::SetMusicStatus();
}

void SettingDialog::TurnOnOrOffSound() {
    GlobalVariable::soundStatus = !GlobalVariable::soundStatus;
    DrawSound();
    GameDataManger::SetSoundStatus();
}

void SettingDialog::CloseDialog() {
    if (SoundManage::Instance) SoundManage::Instance->BtnBack();
    EventsManage::GetInstance()->TriigerEvent(EventsKey::CloseDialog, gameObject);
}
