#pragma once
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/BattlePass.h"
#include "core/BattlePassReward.h"
#include "core/Dictionary.h"
#include "core/Player.h"
#include "core/RewardType.h"
#include "core/Trial.h"
#include "core/UnlockType.h"
#include "engine/math/Vector.h"

class Battle;
class ObjectPool;

using BattlePassRewardList = Dictionary<BattlePassReward>;

// The game's shared state and global constants: class-level members that every subsystem reads and
// writes directly. It outlives every scene; only what the save keys name is ever saved.
class GlobalVariable {
public:
    GlobalVariable() = delete;

    // Gives every member its start value and draws this run's online counts. Called once at program
    // start, before the first scene loads (and by tests); the start values are listed there.
    static void ResetToStartValues();

    // Constants.
    static constexpr int minDragDistance = 100;
    static constexpr float bowlOutAreaDistance = 9.6f;
    static constexpr int Round_Max_Score = 10;
    static inline const std::string SERVER_PLAYER_JOIN = "Player join success,game will start in 3 seconds.";
    static inline const std::string CLIENT_JOIN = "connected success,game will start";
    // Battle-pass level granting each catalogue item, item 0 first; "0" means never.
    static inline const std::string BALL_NEED_LEVEL =
        "0|30|41|21|0|3|12|56|71|86|106|136|166|196|231|276|321|366|416|476";
    static inline const std::string PIN_NEED_LEVEL =
        "0|6|0|15|24|33|46|61|76|91|116|146|176|206|246|291|336|381|436|496";
    static inline const std::string LANE_NEED_LEVEL =
        "0|9|18|27|36|51|66|81|96|126|156|186|216|261|306|351|396|456|516|556";

    // Camera poses: positions in world units, rotations as Euler degrees.
    static constexpr Vector3 cameraDefaultPostion{0, 0.9f, -10.5f};
    static constexpr Vector3 cameraDefaultRotation{15, 0, 0};
    static constexpr Vector3 cameraFollowPostion{0, 0.25f, -1};
    static constexpr Vector3 cameraBattlePostion{-1.14f, 0.9f, 6.38f};
    static constexpr Vector3 cameraBattleRotation{25, 27.5f, 0};
    static constexpr Vector3 WAIT_PLAYER_CAMERA_POSTION{-1.75f, 1.35f, -10.5f};
    static constexpr Vector3 WAIT_PLAYER_CAMERA_ROTATION{15, 45, 0};
    static constexpr Vector3 DEFAULT_CAMERA_POSTION{0, 0.9f, -10.5f};
    static constexpr Vector3 DEFAULT_CAMERA_ROTATION{15, 0, 0};

    // Screen scaling against the 1080 x 1920 reference, set each time the lobby loads.
    static inline float scaleX;
    static inline float scaleY;
    static inline int scaleWidthOrHeight;

    // The loaded profile and its companions.
    static inline std::shared_ptr<Player> currentPlayer;
    static inline std::shared_ptr<BattlePass> currentBattlePass;
    static inline std::shared_ptr<BattlePassRewardList> battlePassRewardList =
        std::make_shared<BattlePassRewardList>();  // never null
    static inline Trial trialInfo;
    static inline int currentLoginDays;
    static inline int currentLevelUpExp;
    static inline std::vector<std::string> Ball_Reward;
    static inline std::vector<std::string> Pin_Reward;
    static inline std::vector<std::string> Lane_Reward;
    static inline float battlePasslevelUpExp;
    static inline float battlePassExp;

    // Settings.
    static inline bool musicStatus;
    static inline bool soundStatus;
    static inline bool adStatus;

    // The game in progress.
    static inline ObjectPool* gamePool;  // the scene's pool "GamePool", looked up by each controller
    static inline bool isGameOver;
    static inline bool personalIsCompleted;
    static inline bool isSpalsh;

    // Shop, trials, adverts and free rewards.
    static inline bool isBallTrial;
    static inline bool isPinTrial;
    static inline bool isLaneTrial;
    static inline bool isVideoReward;
    static inline std::string videoRewardString;
    static inline int gameOverAd;
    static inline float rewardTime;
    static inline bool isFreeReward;

    // Versus and championship.
    static inline std::shared_ptr<Battle> vsBattle;
    static inline int VSPlayerIndex;
    static inline int VSPlayeBattleIndex;
    static inline bool isChampionships;
    static inline std::vector<std::shared_ptr<Player>> championshipsPlayerList;
    static inline int chamoionshipMyPlayerIndex;
    static inline int championshipsLevel;
    static inline int lanSceneIndex;
    static inline std::array<int, 3> vsRoomPerson;

    // LAN play.
    static inline std::string lanRoomName;
    static inline int lanPlayerIndex;
    // Whose turn it is; the match messages set it from the socket thread.
    static inline std::atomic<int> lanPlayerCurrnetIndex;
    static inline std::shared_ptr<Player> battlePlayer;
    static inline std::vector<int> downBottleList;
};
