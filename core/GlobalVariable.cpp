/*
 * Puts the shared static state at its start values by plain assignments, with no lock taken.
 * Clearing a shared pointer here only drops this class's hold; the object lives on while another
 * owner keeps it.
 */
#include "core/GlobalVariable.h"

#include "engine/flow/Random.h"

void GlobalVariable::ResetToStartValues() {
    scaleX = 0;
    scaleY = 0;
    scaleWidthOrHeight = 1;

    currentPlayer = nullptr;
    currentBattlePass = nullptr;
    // A fresh list rather than a cleared one: the pointer stays non-null, and whoever still holds
    // the old list keeps its contents.
    battlePassRewardList = std::make_shared<BattlePassRewardList>();
    trialInfo = Trial(0, 0, 0);
    currentLoginDays = 0;
    currentLevelUpExp = 0;
    Ball_Reward.clear();
    Pin_Reward.clear();
    Lane_Reward.clear();
    battlePasslevelUpExp = 0;
    battlePassExp = 0;

    musicStatus = true;
    soundStatus = true;
    adStatus = true;

    // A raw pointer that is only forgotten here; the pool itself is not destroyed.
    gamePool = nullptr;
    isGameOver = false;
    personalIsCompleted = false;
    personalGamesToPay = 0;
    isSpalsh = true;

    isBallTrial = false;
    isPinTrial = false;
    isLaneTrial = false;
    isVideoReward = false;
    videoRewardString = "";
    gameOverAd = 20;
    rewardTime = 0;
    isFreeReward = false;

    vsBattle = nullptr;
    VSPlayerIndex = 0;
    VSPlayeBattleIndex = 0;
    isChampionships = false;
    championshipsPlayerList.clear();
    chamoionshipMyPlayerIndex = 0;
    championshipsLevel = 1;
    lanSceneIndex = 0;
    // Players shown online per venue, fixed for the run.
    vsRoomPerson = {Random::Range(300, 500), Random::Range(500, 700), Random::Range(50, 300)};

    lanRoomName.clear();
    lanPlayerIndex = 0;
    lanPlayerCurrnetIndex = 0;
    battlePlayer = nullptr;
    downBottleList.clear();
}
