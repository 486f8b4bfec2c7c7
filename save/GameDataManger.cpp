/*
 * Moves game state in and out of the save table under fixed keys. Setters put one value under its
 * GameKey text and then ask for a save, which writes the whole table, so a change made to a record
 * already stored travels along with the next setter of another key. Getters hand back their
 * default without storing it, so a fresh default reaches the file only through the matching
 * setter.
 */
#include "save/GameDataManger.h"

#include "engine/platform/Calendar.h"
#include "engine/platform/Debug.h"
#include "save/GameData.h"
#include "save/GameKey.h"

namespace {
// A null record is logged by GameData::Set and leaves the old entry in place. The save is still
// asked for; with false it writes only if some value was set in this run.
template <class R>
void SetRecord(const std::string& key, std::shared_ptr<R> record) {
    GameData::Set(key, std::move(record));
    GameData::Save(false);
}
}  // namespace

void GameDataManger::SetPlayerInfo() {
    const auto& p = GlobalVariable::currentPlayer;
    if (!p) {
        Debug::LogWarning("GameDataManger: no current player to save");
        return;
    }
    // The table keeps the very object it is given, so a copy lets the icon be cleared without
    // touching the live player. Later changes to the live player need another call to be saved.
    auto copy = std::make_shared<Player>(*p);
    copy->playerIcon = nullptr;
    SetRecord(ToString(GameKey::PLAYER), std::move(copy));
}

// A record stored by SetPlayerInfo comes back with a null playerIcon and is not the object it was
// copied from.
std::shared_ptr<Player> GameDataManger::GetPlayerInfo() {
    return GameData::Get(ToString(GameKey::PLAYER), GlobalVariable::currentPlayer);
}

void GameDataManger::SetBattlePass() {
    SetRecord(ToString(GameKey::BATTLEPASS), GlobalVariable::currentBattlePass);
}

std::shared_ptr<BattlePass> GameDataManger::GetBattlePass() {
    return GameData::Get(ToString(GameKey::BATTLEPASS), std::make_shared<BattlePass>(false, 1, 0));
}

void GameDataManger::SetBattlePassStatus(std::shared_ptr<BattlePassRewardList> reward) {
    SetRecord(ToString(GameKey::BATTLE_PASS_REWARD), std::move(reward));
}

std::shared_ptr<BattlePassRewardList> GameDataManger::GetBattlePassStatus() {
    return GameData::Get(ToString(GameKey::BATTLE_PASS_REWARD), GlobalVariable::battlePassRewardList);
}

void GameDataManger::SetBallStatus(int index, std::shared_ptr<BallModel> ballModel) {
    SetRecord(ToString(GameKey::BALL, index), std::move(ballModel));
}
// Index 3 reads "BALL3". The default record is not in the table, so a change to it is lost unless
// SetBallStatus stores it.
std::shared_ptr<BallModel> GameDataManger::GetBallStatus(int index) {
    return GameData::Get(ToString(GameKey::BALL, index), std::make_shared<BallModel>(0));
}
void GameDataManger::SetPinStatus(int index, std::shared_ptr<PinModel> pinModel) {
    SetRecord(ToString(GameKey::PIN, index), std::move(pinModel));
}
std::shared_ptr<PinModel> GameDataManger::GetPinStatus(int index) {
    return GameData::Get(ToString(GameKey::PIN, index), std::make_shared<PinModel>(0));
}
void GameDataManger::SetLaneStatus(int index, std::shared_ptr<LaneModel> laneModel) {
    SetRecord(ToString(GameKey::LANE, index), std::move(laneModel));
}
std::shared_ptr<LaneModel> GameDataManger::GetLaneStatus(int index) {
    return GameData::Get(ToString(GameKey::LANE, index), std::make_shared<LaneModel>(0));
}

void GameDataManger::SetCheckInDay() {
    GameData::SetInt(ToString(GameKey::CHECKIN), GlobalVariable::currentLoginDays);
    GameData::Save(false);
}
int GameDataManger::GetCheckInDay() {
    return GameData::GetInt(ToString(GameKey::CHECKIN), 0);
}

void GameDataManger::SetLoginDays() {
    GameData::SetInt(ToString(GameKey::LOGINDAY), Calendar::DayOfYear());
    GameData::Save(false);
}
// 0 lies outside 1 to 366, so it cannot be mistaken for a stored day.
int GameDataManger::GetLoginDays() {
    return GameData::GetInt(ToString(GameKey::LOGINDAY), 0);
}

namespace {
void SetFlag(GameKey key, bool value) {
    GameData::SetBool(ToString(key), value);
    GameData::Save(false);
}
}  // namespace

void GameDataManger::SetMusicStatus() {
    SetFlag(GameKey::MUSIC, GlobalVariable::musicStatus);
}
bool GameDataManger::GetMusicStatus() {
    return GameData::GetBool(ToString(GameKey::MUSIC), true);
}
void GameDataManger::SetSoundStatus() {
    SetFlag(GameKey::SOUND, GlobalVariable::soundStatus);
}
bool GameDataManger::GetSoundStatus() {
    return GameData::GetBool(ToString(GameKey::SOUND), true);
}
void GameDataManger::SetADStatus() {
    SetFlag(GameKey::ADSTATUS, GlobalVariable::adStatus);
}
bool GameDataManger::GetADStatus() {
    return GameData::GetBool(ToString(GameKey::ADSTATUS), true);
}

void GameDataManger::SetBuyPrice(float price) {
    GameData::SetFloat(ToString(GameKey::PAYPRICE), price);
    GameData::Save(false);
}
// The price has to be stored as a float: a double under this key would read back as 0.
float GameDataManger::GetBuyPrice() {
    return GameData::GetFloat(ToString(GameKey::PAYPRICE), 0);
}
