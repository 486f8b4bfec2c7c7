#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "host/TrackEventID.h"

// The game's calls into the host application: adverts, payment, analytics, Facebook login, the
// child-protection notice and leaving the game. Each calls one host method by name; outcomes of the
// asynchronous ones come back as host answers. The banner, interstitial and native advert calls do
// nothing while adverts are off.
class FunctionInterface {
public:
    using EventInfo = std::vector<std::pair<std::string, std::string>>;  // in insertion order

    // The host the calls reach; NoHost until another is set, and again after SetHost(nullptr).
    static void SetHost(std::unique_ptr<HostBridge> host);
    static HostBridge& Host();

    static void ShowBanner();
    static void HideBanner();
    static void ShowInterstitialForHomepage();
    static void ShowInterstitialForGamePage();
    static void ShowInterstitialForPause();
    static void ShowNativeAd();
    static void HideNativeAd();
    static void ShowMoreAD();
    static bool GetMoreAdStatus();
    static bool GetNativeAdStatus();
    static void ShowVideoAD();
    static bool GetVideoAdStatus();
    static void Pay(const std::string& payCode, const std::string& price);
    static void TrackEvent(TrackEventID eventId);
    // The details go as "key=value" pairs joined by "\n".
    static void TrackEvent(TrackEventID eventId, const EventInfo& eventInfo);
    static void TrackTomorrowTurnOn();
    static void TrackFiveDaysTurnOn();
    static void LoginFacebook();
    static void ExitGame();
    static void ChildProtection();

    // A payment or login answer counts only against a request made for it: these take the
    // request (one answer each) and say whether there was one.
    static bool TakePendingPayment(const std::string& payCode);
    static bool TakePendingLogin();
    static void ForgetPendingRequests();

private:
    static void Send(const std::string& method, const std::vector<std::string>& args = {});
    static void SendAdvert(const std::string& method);
    static bool Ask(const std::string& method);
};
