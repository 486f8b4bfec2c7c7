/*
 * Routes named game sounds to two audio sources, one for music and one for effects. Awake claims
 * the shared Instance and fills in unset sources, so it has to run before sounds are requested.
 * The named methods only pick a clip and pass it to PlayEffect or PlayBGM, which skip quietly when
 * their source is missing.
 */
#include "core/SoundManage.h"

#include "core/GlobalVariable.h"
#include "engine/runtime/GameObject.h"

void SoundManage::Awake() {
    if (Instance && Instance != this) {
        // A later copy returns before touching Instance or its sources, so the first one stays in
        // charge.
        GameObject::Destroy(gameObject);
        return;
    }
    Instance = this;
    GameObject::DontDestroyOnLoad(gameObject);
    std::vector<AudioSource*> sources = gameObject->GetComponents<AudioSource>();
    // Sources assigned beforehand are kept. With a single AudioSource on the object, effectSource
    // stays null and effects are silent.
    if (!musicSource && !sources.empty()) musicSource = sources[0];
    if (!effectSource && sources.size() > 1) effectSource = sources[1];
}

void SoundManage::OnDestroy() {
    // A removed duplicate also gets here and must not clear the pointer to the surviving instance.
    if (Instance == this) Instance = nullptr;
}

void SoundManage::PlayLobbyBGM() {
    PlayBGM(lobby);
}
void SoundManage::PlayGameBGM() {
    PlayBGM(game);
}
void SoundManage::PlayChampionsBGM() {
    PlayBGM(champions);
}
void SoundManage::RollBall() {
    PlayEffect(rollBall);
}
void SoundManage::BowlHit(bool isFull) {
    PlayEffect(isFull ? bowlHitFull : bowlHitSmall);
}
void SoundManage::ClapHand() {
    PlayEffect(clapHand);
}
void SoundManage::ResultWin() {
    PlayEffect(resultWin);
}
void SoundManage::ResultLose() {
    PlayEffect(resultLose);
}
void SoundManage::BtnClick() {
    PlayEffect(click);
}
void SoundManage::BtnBack() {
    PlayEffect(btnBack);
}
void SoundManage::NoMoney() {
    PlayEffect(nomoney);
}
void SoundManage::SmallCoins() {
    PlayEffect(smallCoins);
}
void SoundManage::CoinsChange() {
    PlayEffect(coins);
}
void SoundManage::CheckIn() {
    PlayEffect(checkIn);
}
void SoundManage::MachingBattle() {
    PlayEffect(maching);
}
void SoundManage::MachingSuccess() {
    PlayEffect(machingSuceess);
}
void SoundManage::BattleReward() {
    PlayEffect(battlePassReward);
}
void SoundManage::ActiveBattlePass() {
    PlayEffect(activeBattlePass);
}
void SoundManage::HitClap() {
    PlayEffect(hitClap);
}
void SoundManage::DropBall() {
    PlayEffect(dropBall);
}

void SoundManage::PlayEffect(const std::shared_ptr<AudioClip>& clip) {
    // The setting is read at each call, so switching sound off stops new effects but does not cut
    // one already started.
    if (!GlobalVariable::soundStatus || !effectSource || !clip) return;
    effectSource->PlayOneShot(clip);
}

void SoundManage::PlayBGM(const std::shared_ptr<AudioClip>& clip) {
    if (!musicSource) return;
    if (musicSource->isPlaying()) {
        // Asking for the track that is already playing lets it run on, so moving between scenes
        // that share music does not restart it.
        if (musicSource->clip == clip) return;
        musicSource->Stop();
    }
    musicSource->clip = clip;
    // Whichever scene starts music, the saved setting decides whether it is heard.
    TurnOnOrOffMusic(GlobalVariable::musicStatus);
    musicSource->Play();
}

void SoundManage::StopBGM() {
    if (musicSource && musicSource->isPlaying()) musicSource->Stop();
}

void SoundManage::PauseBGM() {
    if (musicSource && musicSource->isPlaying()) musicSource->Pause();
}

void SoundManage::RePlayBGM() {
    if (musicSource && !musicSource->isPlaying()) musicSource->Play();
}

// Works through the volume instead of stopping the source, so switching music back on does not
// start the track again.
void SoundManage::TurnOnOrOffMusic(bool isOn) {
    if (musicSource) musicSource->SetVolume(isOn ? 1.0f : 0.0f);
}
