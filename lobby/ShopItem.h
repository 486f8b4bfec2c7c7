#pragma once
#include <cstdint>
#include <string>

#include "core/EventsKey.h"
#include "core/EventsManage.h"
#include "core/UnlockType.h"
#include "engine/assets/Texture2D.h"
#include "engine/runtime/Component.h"

class Button;
class Image;
class Text;
class Player;
class Trial;

// One shop entry for one ball, pin set or lane: its picture, name, description and price, and its
// "Get" (buy), "Use" and "Trial" buttons. BallItem, PinItem and LaneItem are this entry with the
// points where the three kinds differ.
class ShopItem : public Component {
public:
    // What one catalogue item of the kind is, read the same way for every kind.
    struct Info {
        std::string name;
        std::string icon;
        std::string effectName;  // balls only
        std::string speed, strong;
        float coinsBuff = 0;
        UnlockType unlockType = UnlockType::COINS;
        int32_t unlockPrice = 0;
    };
    // The points where the kinds differ.
    struct Kind {
        const char* pictureChild;      // "Shadow/Icon" or "Icon"
        const char* descriptionChild;  // "Num" or "Desc"
        const char* buyGroup;          // "GetBall", "GetPan", "GetLane"
        bool ballDescription;          // "%", "*" and a coloured "&", or cut at the last "."
        bool hasEffect;
        bool redrawWhenEnabled;
        EventsKey refreshKey;
        const char* videoContext;  // "TrialBall", ...
        const char* trialTag;      // "BallTrial", ...
        size_t (*count)();
        Info (*info)(size_t index);
        int32_t (*status)(int index);
        void (*setOwned)(int index);
        int32_t& (*inUse)(Player& p);
        int32_t& (*trial)(Trial& t);
        bool& (*available)();  // the kind's trial flag
        bool (*anyLocked)();   // Utils' trial availability test of the kind
    };

    // Set in the layout.
    Sprite coins, gems;    // the currency pictures
    Sprite trialUnActive;  // the trial button while another item of the kind is on trial
    Sprite trialChoose;    // the trial button while this item is on trial
    // Found among the entry's children by Init.
    Image* itemIcon = nullptr;
    Text* itemName = nullptr;
    Text* itemDesc = nullptr;
    Text* itemPrice = nullptr;
    Image* icon = nullptr;  // the currency picture beside the price
    GameObject* get = nullptr;
    GameObject* trial = nullptr;
    GameObject* use = nullptr;
    GameObject* choose = nullptr;
    GameObject* itemEffect = nullptr;
    int index = 0;

    void Init();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void BtnOnClick(GameObject* btnObject);
    void RefreshStatus(const EventData& data);
    // Redraws the buttons from the saved state, the item in use and the trials.
    void InitStatus();

    static const Kind& BallKind();
    static const Kind& PinKind();
    static const Kind& LaneKind();

    // The description from the layout's template.
    static std::string Describe(const Kind& kind, const Info& item, const std::string& templ);

protected:
    explicit ShopItem(const Kind& kind) : kind_(kind) {}

private:
    bool Valid() const;
    void ApplyTrialPicture();
    void Buy(const Info& item);
    const Kind& kind_;
    std::string template_;
    bool initialised_ = false;
};
