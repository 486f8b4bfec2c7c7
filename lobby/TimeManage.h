#pragma once
#include <cstdint>

#include "core/EventsManage.h"
#include "engine/runtime/Component.h"

// The clocks that run whatever scene is shown: the battle pass, which rises a level for every
// stretch of running time once bought, and the count-down to the free coins. The first one made
// in a run keeps itself across scene loads; a later copy removes its own object.
class TimeManage : public Component {
public:
    static inline TimeManage* Instance = nullptr;

    bool battlePassStatus = false;  // the pass clock runs
    bool battlePassIsShow = false;  // the pass dialog is open

    // Seconds the free coins wait, at start and after each claim.
    static constexpr float kFreeRewardSeconds = 180.0f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void IsShowBattlePass(bool isShow);
    void BattlePassActive(const EventData& data);

    // Seconds a pass level lasts: 300 x 1.03^(level - 1), the power capped at 99, single precision,
    // rounded half to even; 300 for level 1 or less.
    static float LevelUpSeconds(int32_t level);

private:
    void PassClock(float step);
    bool started_ = false;
};
