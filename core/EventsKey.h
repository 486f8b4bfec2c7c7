/*
 * Numbers the events from 0 without gaps, because the bus casts each value to an index into its
 * array of handler lists.
 */
#pragma once
#include <cstdint>

// Every key of the event bus. The set is closed: the bus registers exactly these 31 values.
enum class EventsKey : int32_t {
    BottleDown = 0,
    BottleClear = 1,
    BottleReset = 2,
    BottleRestAll = 3,
    ShowTips = 4,
    BowlOutArea = 5,
    ShopAnim = 6,
    GameMessgae = 7,
    GameMoneyTips = 8,
    PlayerJoinRoom = 9,
    LanServerMessageReveice = 10,
    LanClientMessageReveice = 11,
    RefreshPlayerInfo = 12,
    RefreshBallStatus = 13,
    RefreshPinStatus = 14,
    RefreshLaneStatus = 15,
    RefreshLogin = 16,
    RefreshBattlePass = 17,
    RefreshBattlePassReward = 18,
    RefreshTips = 19,
    ShowDialog = 20,
    CloseDialog = 21,
    StartLocalGame = 22,
    FreeCoinsReset = 23,
    ClearAD = 24,
    RefreshFacebookStatus = 25,
    FreeTrialForShop = 26,
    FreeTrialForDialog = 27,
    FreeTrialResult = 28,
    BattlePassActive = 29,
    ChangeMaterials = 30,
};

// Must stay one more than the highest value, now 30: it sizes the array, and a key at or past it
// is reported as unknown instead of delivered.
inline constexpr int32_t EventsKeyCount = 31;
