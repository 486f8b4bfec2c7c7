/*
 * Two clocks advance in Update by the unscaled frame time, so a changed time scale does not affect
 * them. One counts down to the free coins and stops at zero until its flag is cleared. The other
 * fills the current pass level, and when the level is full it raises the level, makes its reward
 * claimable, saves and sends events. Awake decides which copy owns the clocks, and Start must then
 * restore the saved pass before that clock can run. The running values live in GlobalVariable,
 * where other code reads and changes them.
 */
#include "lobby/TimeManage.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/GlobalVariable.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "save/GameDataManger.h"

namespace {
constexpr float kFirstLevelSeconds = 300.0f;
constexpr float kLevelGrowth = 1.03f;
constexpr int32_t kLastGrowingLevel = 100;
constexpr int kLobbyScene = 0;

// Makes `level` claimable; a level already claimable or claimed keeps its record.
void MarkClaimable(int32_t level) {
    // The index operator creates the record when the level has none, so the list needs no entry
    // beforehand. The list itself must exist.
    BattlePassReward& r = (*GlobalVariable::battlePassRewardList)[std::to_string(level)];
    r.rewardIndex = level;
    if (r.rewardStatus != 1 && r.rewardStatus != 2) r.rewardStatus = 1;
}

void SavePass() {
    GameDataManger::SetBattlePassStatus(GlobalVariable::battlePassRewardList);
    GameDataManger::SetBattlePass();
}
}  // namespace

float TimeManage::LevelUpSeconds(int32_t level) {
    if (level <= 1) return kFirstLevelSeconds;
    // The power stops growing at level 100. Level 3 gives 300 x 1.03^2 = 318.27, so 318 seconds,
    // while level 101 and above use the same power of 99 as level 100.
    const int32_t p = level <= kLastGrowingLevel ? level - 1 : kLastGrowingLevel - 1;
    return std::nearbyint(kFirstLevelSeconds * std::pow(kLevelGrowth, static_cast<float>(p)));
}

void TimeManage::Awake() {
    if (Instance && Instance != this) {
        GameObject::Destroy(gameObject);
        return;
    }
    Instance = this;
    GameObject::DontDestroyOnLoad(gameObject);
    GlobalVariable::rewardTime = kFreeRewardSeconds;
}

void TimeManage::Start() {
    // started_ keeps a repeated call from putting the saved experience back over the time counted
    // since.
    if (Instance != this || started_) return;
    started_ = true;
    const auto& pass = GlobalVariable::currentBattlePass;
    battlePassStatus = pass && pass->passStatus;
    if (battlePassStatus) {
        GlobalVariable::battlePasslevelUpExp = LevelUpSeconds(pass->passLevel);
        GlobalVariable::battlePassExp = static_cast<float>(pass->passExp);
    }
}

void TimeManage::OnEnable() {
    if (Instance != this) return;
    EventsManage::GetInstance()->AttachEvent(
        EventsKey::BattlePassActive, EventsManage::CommonEvent::Bind<&TimeManage::BattlePassActive>(this));
}

void TimeManage::OnDisable() {
    EventsManage::GetInstance()->DetachEvent(
        EventsKey::BattlePassActive, EventsManage::CommonEvent::Bind<&TimeManage::BattlePassActive>(this));
}

void TimeManage::OnDestroy() {
    // A later copy is destroyed too, and it must not clear the pointer to the one that stays.
    if (Instance == this) Instance = nullptr;
}

void TimeManage::IsShowBattlePass(bool isShow) {
    battlePassIsShow = isShow;
}

void TimeManage::BattlePassActive(const EventData&) {
    const auto& pass = GlobalVariable::currentBattlePass;
    if (!pass) return;
    battlePassStatus = pass->passStatus;
    GlobalVariable::battlePasslevelUpExp = LevelUpSeconds(pass->passLevel);
    // The bought pass starts its level from zero, in the running value and in the saved one alike.
    GlobalVariable::battlePassExp = 0;
    pass->passExp = 0;
    MarkClaimable(pass->passLevel);
    SavePass();
    EventsManage::GetInstance()->TriigerEvent(EventsKey::RefreshBattlePass);
}

void TimeManage::Update() {
    if (Instance != this) return;
    const float step = Time::unscaledDeltaTime;
    if (!GlobalVariable::isFreeReward) {
        GlobalVariable::rewardTime -= step;
        if (GlobalVariable::rewardTime < 0) {
            GlobalVariable::isFreeReward = true;
            GlobalVariable::rewardTime = 0;
        }
    }
    if (battlePassStatus) PassClock(step);
}

void TimeManage::PassClock(float step) {
    const auto& pass = GlobalVariable::currentBattlePass;
    if (!pass) return;
    GlobalVariable::battlePassExp += step;
    // At most one level is gained per frame, and the time beyond the threshold is dropped: 305
    // seconds against 300 leaves 0, not 5.
    if (GlobalVariable::battlePassExp < GlobalVariable::battlePasslevelUpExp) return;
    // A saved level at the top of the range stays there rather than wrapping to a negative level.
    if (pass->passLevel < std::numeric_limits<int32_t>::max()) ++pass->passLevel;
    GlobalVariable::battlePasslevelUpExp = LevelUpSeconds(pass->passLevel);
    GlobalVariable::battlePassExp = 0;
    pass->passExp = 0;
    MarkClaimable(pass->passLevel);
    SavePass();
    // The pass dialog is redrawn only while it is open in the lobby, but the tips event goes out
    // in every scene.
    const Scene* active = SceneManager::GetActiveScene();
    if (active && active->buildIndex() == kLobbyScene && battlePassIsShow)
        EventsManage::GetInstance()->TriigerEvent(EventsKey::RefreshBattlePass);
    EventsManage::GetInstance()->TriigerEvent(EventsKey::RefreshTips, std::string("Show"));
}
