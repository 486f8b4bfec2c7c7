#pragma once
#include <array>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/flow/Routine.h"
#include "engine/runtime/Component.h"
#include "versus/ProfileWebService.h"

class ChamoionshipsInfo;
class Loading;
class Player;
class Text;

// The championship's bracket screen: matching the seven other entrants, announcing each pairing
// of the local player, starting its game, and the champion's celebration. Reopened by the lobby
// while a championship is under way (championshipsLevel above 1).
class Chamoionships : public Component {
public:
    static constexpr int kPrize = 30000;
    static constexpr int kCoinFlights = 10;
    static constexpr size_t kSlotName = 8;  // characters of a name in a bracket slot

    GameObject* searchPlayer = nullptr;  // the status panel
    Text* searchMaching = nullptr;       // its text
    GameObject* battleInfo = nullptr;    // the pairing announcement, with ChamoionshipsInfo
    ChamoionshipsInfo* info = nullptr;
    GameObject* championshipResult = nullptr;  // "Gold", "CoinsParticleCenter", "Back"
    std::string coins;                         // the flying coin's template
    Transform* gold = nullptr;
    GameObject* lobby = nullptr;  // the lobby's main panel
    std::array<GameObject*, 8> level1Player{};
    std::array<GameObject*, 4> level2Player{};
    std::array<GameObject*, 2> level3Player{};
    Sprite defaultIcon;  // an entrant without a picture
    Sprite noIcon;       // an empty slot
    int animTimes = 0;
    Loading* loading = nullptr;

    // The exit button (and Back): asks first.
    void StopMatching();
    // Leaves the championship for the lobby; the fee is not refunded.
    void ExitMaching();
    // Starts matching the entrants.
    void MachingPlayers();
    // The champion panel's back button.
    void GoldBgReset(GameObject* obj);
    // What the status panel says.
    std::string Status() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Matching();
    Routine Pairing(int stage);
    Routine Announce(GameObject* slot, std::shared_ptr<Player> opponent);
    Routine Celebrate();
    void SetStatus(const std::string& text);
    void FillSlot(GameObject* slot, const Player* p, bool lost);
    // The slots of stages 1 to `stages` as the entrants' levels say, beaten entrants of stages up
    // to `loseUpTo` marked "Lose".
    void FillBracket(int stages, int loseUpTo);
    void ClearSlots();
    void FlyCoin();
    ProfileWebService::EntrantSearch search_;
};
