/*
 * Turns save keys into the text that identifies entries in the save file, so changing a string
 * here leaves values already saved under the old one unreachable.
 */
#include "save/GameKey.h"

std::string ToString(GameKey key) {
    switch (key) {
        case GameKey::FIRST_RUN:
            return "FIRST_RUN";
        case GameKey::PLAYER:
            return "PLAYER";
        case GameKey::BALL:
            return "BALL";
        case GameKey::PIN:
            return "PIN";
        case GameKey::LANE:
            return "LANE";
        case GameKey::CHECKIN:
            return "CHECKIN";
        case GameKey::LOGINDAY:
            return "LOGINDAY";
        case GameKey::MUSIC:
            return "MUSIC";
        case GameKey::SOUND:
            return "SOUND";
        case GameKey::ADSTATUS:
            return "ADSTATUS";
        case GameKey::PAYPRICE:
            return "PAYPRICE";
        case GameKey::BATTLEPASS:
            return "BATTLEPASS";
        case GameKey::BATTLE_PASS_REWARD:
            return "BATTLE_PASS_REWARD";
    }
    // Reached only by a value outside the enumerators, such as one cast from 13.
    return {};
}

// No separator or range check: BALL with 4 gives "BALL4".
std::string ToString(GameKey key, int index) {
    return ToString(key) + std::to_string(index);
}
