#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Component.h"

// The background music and the sound effects. The first instance lives for the whole run; a
// later copy (each scene may carry one) removes its own object. Effects play only while
// GlobalVariable::soundStatus is set; the music setting is applied by TurnOnOrOffMusic.
class SoundManage : public Component {
public:
    static inline SoundManage* Instance = nullptr;

    // The music player (looping) and the effects player (one-shots, overlapping). When left
    // unset they are the first and second AudioSource of this object.
    AudioSource* musicSource = nullptr;
    AudioSource* effectSource = nullptr;

    std::shared_ptr<AudioClip> lobby, game, champions;
    std::shared_ptr<AudioClip> rollBall, bowlHitFull, bowlHitSmall, clapHand, resultWin, resultLose;
    std::shared_ptr<AudioClip> click, btnBack, nomoney, smallCoins, coins, checkIn;
    std::shared_ptr<AudioClip> maching, machingSuceess, battlePassReward, activeBattlePass, hitClap, dropBall;

    void Awake() override;
    void OnDestroy() override;

    void PlayLobbyBGM();
    void PlayGameBGM();
    void PlayChampionsBGM();
    void RollBall();
    void BowlHit(bool isFull);
    void ClapHand();
    void ResultWin();
    void ResultLose();
    void BtnClick();
    void BtnBack();
    void NoMoney();
    void SmallCoins();
    void CoinsChange();
    void CheckIn();
    void MachingBattle();
    void MachingSuccess();
    void BattleReward();
    void ActiveBattlePass();
    void HitClap();
    void DropBall();

    void PlayEffect(const std::shared_ptr<AudioClip>& clip);
    void PlayBGM(const std::shared_ptr<AudioClip>& clip);
    void StopBGM();
    void PauseBGM();
    void RePlayBGM();
    void TurnOnOrOffMusic(bool isOn);
};
