#pragma once
#include <memory>

#include "core/BattlePass.h"
#include "core/GlobalVariable.h"
#include "core/Player.h"
#include "save/BallModel.h"
#include "save/LaneModel.h"
#include "save/PinModel.h"

// The typed save and load operations the game uses instead of touching GameData. Every setter
// writes one key and saves at once; getters hand out the stored record itself.
class GameDataManger {
public:
    GameDataManger() = delete;

    // Stores a copy of GlobalVariable::currentPlayer without its picture.
    static void SetPlayerInfo();
    // Default: GlobalVariable::currentPlayer.
    static std::shared_ptr<Player> GetPlayerInfo();

    static void SetBattlePass();                         // stores GlobalVariable::currentBattlePass itself
    static std::shared_ptr<BattlePass> GetBattlePass();  // default: a new (false, 1, 0)

    static void SetBattlePassStatus(std::shared_ptr<BattlePassRewardList> reward);
    // Default: GlobalVariable::battlePassRewardList.
    static std::shared_ptr<BattlePassRewardList> GetBattlePassStatus();

    static void SetBallStatus(int index, std::shared_ptr<BallModel> ballModel);
    static std::shared_ptr<BallModel> GetBallStatus(int index);  // default: a new locked record
    static void SetPinStatus(int index, std::shared_ptr<PinModel> pinModel);
    static std::shared_ptr<PinModel> GetPinStatus(int index);
    static void SetLaneStatus(int index, std::shared_ptr<LaneModel> laneModel);
    static std::shared_ptr<LaneModel> GetLaneStatus(int index);

    static void SetCheckInDay();  // stores GlobalVariable::currentLoginDays
    static int GetCheckInDay();
    // Stores today's day of the year (1 to 366) from the local clock.
    static void SetLoginDays();
    static int GetLoginDays();

    static void SetMusicStatus();
    static bool GetMusicStatus();
    static void SetSoundStatus();
    static bool GetSoundStatus();
    static void SetADStatus();
    static bool GetADStatus();

    static void SetBuyPrice(float price);
    static float GetBuyPrice();
};
