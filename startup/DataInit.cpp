/*
 * Prepares the game's global state when the component awakes: it loads the save, sets frame rate
 * and sleep behaviour, computes the screen scale, then fills GlobalVariable. The save decides
 * between reading the stored records, repairing a lost first-run flag and creating everything
 * anew.
 */
#include "startup/DataInit.h"

#include "core/GlobalVariable.h"
#include "core/Util.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "save/GameData.h"
#include "save/GameDataManger.h"
#include "save/GameKey.h"

namespace {
std::shared_ptr<Player> NewProfile() {
    return std::make_shared<Player>("Player", "", nullptr, 1, 0, 0, 0, 0, 0, 0, 0, 1);
}

// Item 0 of each kind is owned from the first start.
void OwnStartingItems() {
    GameDataManger::SetBallStatus(0, std::make_shared<BallModel>(1));
    GameDataManger::SetPinStatus(0, std::make_shared<PinModel>(1));
    GameDataManger::SetLaneStatus(0, std::make_shared<LaneModel>(1));
}

// The setters called without a value come after the globals they belong to are filled; keep that
// order.
void CreateFirstRunRecords() {
    GlobalVariable::currentPlayer = NewProfile();
    GlobalVariable::currentBattlePass = std::make_shared<BattlePass>(false, 1, 0);
    GameDataManger::SetBattlePass();
    GameDataManger::SetPlayerInfo();
    OwnStartingItems();
    GlobalVariable::musicStatus = GlobalVariable::soundStatus = GlobalVariable::adStatus = true;
    GameDataManger::SetMusicStatus();
    GameDataManger::SetSoundStatus();
    GameDataManger::SetADStatus();
    GlobalVariable::currentLoginDays = 0;
}

void CreateFirstRunState() {
    {
        // The first run's records reach the file in one save.
        GameData::SaveBatch batch;
        // The batch closes before the flag is set. If the game ends in between, the next start
        // finds a profile without a flag, and Init keeps it.
        CreateFirstRunRecords();
    }
    // Reaches the file with the next save of any key.
    GameData::SetBool(ToString(GameKey::FIRST_RUN), false);
}

void ReadSavedState() {
    GlobalVariable::currentPlayer = GameDataManger::GetPlayerInfo();
    GlobalVariable::currentBattlePass = GameDataManger::GetBattlePass();
    GlobalVariable::currentLoginDays = GameDataManger::GetCheckInDay();
    GlobalVariable::musicStatus = GameDataManger::GetMusicStatus();
    GlobalVariable::soundStatus = GameDataManger::GetSoundStatus();
    GlobalVariable::adStatus = GameDataManger::GetADStatus();
    GlobalVariable::battlePassRewardList = GameDataManger::GetBattlePassStatus();
    if (!GlobalVariable::currentPlayer) {
        // Every screen needs a profile: a save that lost it starts a new one instead.
        Debug::LogWarning("DataInit: the saved profile cannot be read; starting again with a new profile");
        // Only the profile and the starting items are replaced; the battle pass, login days and
        // settings stay as read above.
        GlobalVariable::currentPlayer = NewProfile();
        GameDataManger::SetPlayerInfo();
        OwnStartingItems();
    }
}
}  // namespace

void DataInit::Awake() {
    // Comes first, because Init decides by the keys of the loaded save.
    GameData::Load();
    Application::targetFrameRate = 60;
    Application::sleepTimeout = Application::kNeverSleep;
    ScreenScale();
    Init();
}

void DataInit::ScreenScale() {
    ScreenScale(Screen::width, Screen::height);
}

// A 1080 x 1920 screen gives 2160 > 1920, so 1; 1080 x 2400 gives 0, and so does exactly 1:2. The
// long long factor keeps the doubling from overflowing.
void DataInit::ScreenScale(int width, int height) {
    GlobalVariable::scaleX = static_cast<float>(width) / Screen::kReferenceWidth;
    GlobalVariable::scaleY = static_cast<float>(height) / Screen::kReferenceHeight;
    // width / height > 0.5, compared exactly in integers.
    GlobalVariable::scaleWidthOrHeight = 2LL * width > height ? 1 : 0;
}

void DataInit::Init() {
    // A missing flag reads as true, a first run, which is why the next branch looks for a profile
    // before anything is overwritten.
    if (!GameData::GetBool(ToString(GameKey::FIRST_RUN), true)) {
        ReadSavedState();
    } else if (GameData::HasKey(ToString(GameKey::PLAYER)) &&
               GameData::Get<Player>(ToString(GameKey::PLAYER), nullptr)) {
        // The flag was lost, not the save: a readable profile is kept, never started over.
        Debug::LogWarning("DataInit: the save has a profile but no first-run flag; the profile is kept");
        GameData::SetBool(ToString(GameKey::FIRST_RUN), false);
        ReadSavedState();
    } else {
        // Also reached when a profile key exists without the flag but cannot be read; new records
        // then replace it.
        CreateFirstRunState();
    }
    // From here on the steps are common to all three cases and depend on nothing in the save.
    GlobalVariable::isFreeReward = false;
    GlobalVariable::Ball_Reward = Util::Split(GlobalVariable::BALL_NEED_LEVEL);
    GlobalVariable::Pin_Reward = Util::Split(GlobalVariable::PIN_NEED_LEVEL);
    GlobalVariable::Lane_Reward = Util::Split(GlobalVariable::LANE_NEED_LEVEL);
}
