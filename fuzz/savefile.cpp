// Feeds arbitrary bytes to the save store as its file, reads every key the game uses through every
// typed getter, checks that what the store writes back reads back to the same file, and runs the
// lobby's start-up on it.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/BattlePass.h"
#include "core/GlobalVariable.h"
#include "core/Player.h"
#include "engine/platform/Debug.h"
#include "fuzz/FuzzFolder.h"
#include "save/BallModel.h"
#include "save/GameData.h"
#include "save/GameKey.h"
#include "save/LaneModel.h"
#include "save/PinModel.h"
#include "startup/DataInit.h"

namespace {
const std::string& Folder() {
    return FuzzFolder("savefile");
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each pass sees the save file alone: a backup or damaged copy left by an earlier pass would make
// the result depend on the order of the inputs.
void LoadFresh() {
    for (const auto& e : std::filesystem::directory_iterator(Folder()))
        if (e.path().filename() != GameData::FILE_NAME) std::filesystem::remove_all(e.path());
    GameData::Init(Folder());
    GameData::Load();
}

// Reads every key the game uses as the game would, plus every plain getter on each.
void ReadEverything() {
    std::vector<std::string> keys;
    for (int k = 0; k <= static_cast<int>(GameKey::BATTLE_PASS_REWARD); ++k)
        keys.push_back(ToString(GameKey(k)));
    for (int i = 0; i < 20; ++i)
        for (GameKey k : {GameKey::BALL, GameKey::PIN, GameKey::LANE}) keys.push_back(ToString(k, i));
    for (const auto& key : keys) {
        GameData::HasKey(key);
        GameData::GetInt(key, 0);
        GameData::GetFloat(key, 0);
        GameData::GetBool(key, false);
        GameData::GetString(key, "");
        GameData::GetInt64(key, 0);
        GameData::GetDouble(key, 0);
        if (key.rfind("BALL", 0) == 0)
            GameData::Get<BallModel>(key, nullptr);
        else if (key.rfind("PIN", 0) == 0)
            GameData::Get<PinModel>(key, nullptr);
        else if (key.rfind("LANE", 0) == 0)
            GameData::Get<LaneModel>(key, nullptr);
    }
    GameData::Get<Player>(ToString(GameKey::PLAYER), nullptr);
    GameData::Get<BattlePass>(ToString(GameKey::BATTLEPASS), nullptr);
    GameData::Get<BattlePassRewardList>(ToString(GameKey::BATTLE_PASS_REWARD), nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Folder() + "/GameData.txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);

    LoadFresh();
    ReadEverything();
    GameData::Save(true);
    const std::string once = ReadAll(path);

    // What the store wrote must load and save back to the very same bytes.
    LoadFresh();
    ReadEverything();
    GameData::Save(true);
    if (ReadAll(path) != once) std::abort();

    // Start-up on the same file: the first-run state, the saved state or the recovery of a lost
    // profile, whichever the file calls for; a profile must exist afterwards.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    GlobalVariable::ResetToStartValues();
    LoadFresh();
    DataInit::Init();
    if (!GlobalVariable::currentPlayer || !GlobalVariable::currentBattlePass ||
        !GlobalVariable::battlePassRewardList)
        std::abort();
    return 0;
}
