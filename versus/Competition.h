#pragma once
#include <array>
#include <memory>
#include <string>

#include "core/EventsManage.h"
#include "engine/runtime/Component.h"
#include "versus/ProfileWebService.h"

class Loading;
class Player;
class RectTransform;
class SceneItem;
class UUICenterOnChild;

// The versus matchmaking screen: three venue pages, each with its fee; choosing one takes the fee,
// shows a marker searching a world map while the profile service is asked for a random real
// player, then that player (or the computer player "Player" without the service) as the opponent
// with the venue's prize counting up, the "VS" animation, and the versus game.
class Competition : public Component {
public:
    static constexpr int kVenues = 3;
    static constexpr float kJoinDelay = 0.5f;
    static constexpr float kMarkerEvery = 0.5f;
    static constexpr int kCoinPairs = 10;
    static constexpr float kPageWidth = 1080.0f;

    int index = 0;  // the venue page in the middle
    bool isReady = false;
    bool isMatch = false;
    float machingTime = 0;
    int animTimes = 0;
    Transform* playerTransform = nullptr;  // the marker on the world map

    GameObject* scenes = nullptr;           // the venue list
    UUICenterOnChild* sceneList = nullptr;  // the venue pages, settling on whole pages
    std::array<SceneItem*, kVenues> items{};
    GameObject* vsPanel = nullptr;  // "WorldMap", "Coins"/"Num", "VS", "Player2"
    GameObject* worldMap = nullptr;
    GameObject* player1 = nullptr;  // "Icon"/"IconRound"/"HeadIcon", "Name", "Level"/"Value"
    GameObject* player2 = nullptr;
    std::string coins;  // the flying coin's template
    Transform* coins1 = nullptr;
    Transform* coins2 = nullptr;
    GameObject* facebookLoginBtn = nullptr;
    RectTransform* EquipmentBtn = nullptr;
    GameObject* exitMatchingBtn = nullptr;
    GameObject* leftButton = nullptr;
    GameObject* rightButton = nullptr;
    RectTransform* title = nullptr;
    GameObject* vsAnim = nullptr;  // the "VS" armature
    Loading* loading = nullptr;
    // The trial dialog that may come first and ends in TrialMaching; without one, matching starts.
    GameObject* trialDialog = nullptr;

    // A venue card's play button.
    void SceneChoose(int venue);
    // Takes the centred venue's fee and starts matching.
    void TrialMaching();
    void MoveScene(bool isLeft);
    // The list has settled on page `page` (after a drag).
    void TouchMove(int page);
    void LoginFacebook();
    // The exit button (and Back) while matching: asks first.
    void StopMatching();
    // Leaves matching for the venue list; the fee stays spent.
    void ExitMaching();
    void RefreshFBStatus(const EventData& data);
    bool Matching() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetArrows();
    void JoinGame();
    void MachPlayer();
    Routine SerachPlayer();
    // The opponent found (or made up): the battle, side 2's panel, the reveal a second later.
    void Matched(std::shared_ptr<Player> opponent);
    void MachingAI(const std::string& name);
    void StopMatch();
    void FlyCoins();
    Routine StartGame();
    ProfileWebService::OpponentSearch search_;
};
