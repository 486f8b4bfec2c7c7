#pragma once
#include <string>

#include "engine/runtime/Component.h"

// Receives the host's answers: the outcome of a Facebook login, of a rewarded video and of a
// payment. The first one made in a run keeps itself across scene loads, so an answer always has
// somewhere to arrive; a later copy removes its own object.
class EventListener : public Component {
public:
    static inline EventListener* Instance = nullptr;

    // What the spend of gem packs must reach for the adverts to be switched off, in dollars.
    static constexpr float kNoAdsSpend = 2.99f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // "<Facebook id>|<name>".
    void FacebookLoginResult(const std::string& msg);
    // Only "Ok" grants, and only while a reward was asked for.
    void VideoRewardResult(const std::string& msg);
    // The product id that was paid.
    void PurchaseSuccess(const std::string& msg);
    void PurchaseFailed(const std::string& msg);
    // Uploads the logged-in player's profile to the profile service.
    void SubmitUserToServer();

    // The battle pass's product id of the host's payment service (a setting).
    static std::string BattlePassProductId();

private:
    void AdvertisingOff();
};
