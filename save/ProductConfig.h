#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/RewardType.h"
#include "core/UnlockType.h"
#include "engine/runtime/Component.h"

// The product catalogue: balls, pin sets, lanes, gem packs, coin packs, check-in days and versus
// venues, indexed by position. The lists are data (content/catalogue.json), read when the first
// ProductConfig component is created and kept for the rest of the run; nothing changes them.
class ProductConfig : public Component {
public:
    // Balls, pin sets and lanes each: the catalogue always holds exactly this many of each.
    static constexpr int kItemCount = 20;

    struct BallProperty {
        std::string ballName;
        std::string ballSpeed;   // shown in place of "*" in the shop description
        std::string ballStrong;  // shown in place of "%"
        float coinsBuff = 0;     // extra share of versus coins while in use
        UnlockType unlockType = UnlockType::COINS;
        int32_t unlockPrice = 0;
        std::string effectName;  // "" for none; "Ball2DEffect/" or "Ball3DEffect/" + name
        std::string ballIcon;    // resource path of the icon
    };
    struct PinProperty {
        std::string pinName;
        float coinsBuff = 0;  // extra share of versus experience while in use
        UnlockType unlockType = UnlockType::COINS;
        int32_t unlockPrice = 0;
        std::string pinIcon;
    };
    struct LaneProperty {
        std::string laneName;
        float coinsBuff = 0;  // share of half the prize paid after a lost versus battle
        UnlockType unlockType = UnlockType::COINS;
        int32_t unlockPrice = 0;
        std::string laneIcon;
    };
    struct GemPropertry {
        std::string gemsId;  // product id of the host's payment service
        int32_t gemsNum = 0;
        float gemsPrice = 0;  // dollars
    };
    struct CoinPropertry {
        int32_t coinsNum = 0;
        int32_t gemPrice = 0;
    };
    struct LoginProperty {
        UnlockType rewardType = UnlockType::COINS;  // currency of a money reward; CHECKIN for an item
        RewardType reward = RewardType::MONEY;
        int32_t rewardNum = 0;
    };
    struct SceneProperty {
        std::string sceneName;
        int32_t prizeNum = 0;
        int32_t entryFee = 0;
    };

    static inline std::vector<BallProperty> balls;
    static inline std::vector<PinProperty> pins;
    static inline std::vector<LaneProperty> lanes;
    static inline std::vector<GemPropertry> gems;
    static inline std::vector<CoinPropertry> coins;
    static inline std::vector<LoginProperty> logins;
    static inline std::vector<SceneProperty> scenes;

    void Awake() override;

    // Reads the catalogue from the content folder, once per run.
    static void LoadCatalogue();
    // Reads `path`. A missing or unreadable file, or a list that is not well formed, is logged and
    // that list comes from the built-in defaults. Returns true when every list came from the file.
    static bool LoadCatalogue(const std::string& path);
    // "content.dir" from the settings, else the content folder of the source tree.
    static std::string CataloguePath();
};
