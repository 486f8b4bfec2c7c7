#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/runtime/Component.h"
#include "lobby/DataGrid.h"

class Image;
class Text;

// The battle-pass dialog: levels 1 to 1000 with their rewards in a looping list, the clock of the
// current level, and the scroll to the first level waiting to be claimed.
class BattlePassDialog : public Component {
public:
    static constexpr int kLevels = 1000;
    static constexpr float kMoveTopDelay = 0.3f;

    DataGrid* dataGrid = nullptr;
    GameObject* item = nullptr;  // the entry template
    DataGrid::Copier copyItem;   // builds a copy of the template
    Sprite coinsIcon;
    Sprite gemsIcon;
    Image* expProgress = nullptr;
    Text* desc = nullptr;
    Text* level = nullptr;
    bool isFirst = true;
    int32_t moneyRewardTpye = 0;
    int32_t coinsBase = 100;
    int32_t gemBase = 10;

    void Init();
    void MoveTop();
    void CloseDialog();
    void Update() override;

    // The entry texts of levels 1 to `levels`: type "#" shown text "#" level. Coins and gems take
    // turns over the money levels; "0", "1" and "2" are a ball, a pin set and a lane.
    std::vector<std::string> RewardTexts(int levels);

    // The catalogue position an item level grants: the first position of `level` in the reward
    // table, or 0 when that lies past the end of a list of `count` items (or is not there).
    static int RewardPosition(const std::vector<std::string>& table, int32_t level, size_t count);
};
