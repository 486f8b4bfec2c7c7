#pragma once
#include <string>

// The save keys. A key's text in the store is its name as written here; the item keys BALL, PIN
// and LANE append the item's catalogue position ("BALL0", "PIN2", "LANE19").
enum class GameKey {
    FIRST_RUN = 0,
    PLAYER = 1,
    BALL = 2,
    PIN = 3,
    LANE = 4,
    CHECKIN = 5,
    LOGINDAY = 6,
    MUSIC = 7,
    SOUND = 8,
    ADSTATUS = 9,
    PAYPRICE = 10,
    BATTLEPASS = 11,
    BATTLE_PASS_REWARD = 12,
};

std::string ToString(GameKey key);
// The key of one catalogue item: ToString(key) followed by the index in decimal.
std::string ToString(GameKey key, int index);
