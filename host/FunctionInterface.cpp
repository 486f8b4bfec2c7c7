/*
 * Turns the game's calls into host method names with text arguments and passes them to the one
 * installed HostBridge. Showing a banner, interstitial or native advert first checks
 * GlobalVariable::adStatus; hiding does not, so an advert already on screen can still be removed
 * once adverts are off. Payments and logins are recorded before the host is called, and the
 * TakePending methods remove them one at a time.
 */
#include "host/FunctionInterface.h"

#include <set>

#include "core/GlobalVariable.h"
#include "engine/platform/Debug.h"
#include "host/NoHost.h"

namespace {
struct Pending {
    // A multiset, because the same product may be requested twice and then waits for two answers.
    std::multiset<std::string> payments;
    int logins = 0;
};
Pending& Requests() {
    static Pending pending;
    return pending;
}

std::unique_ptr<HostBridge>& Installed() {
    static std::unique_ptr<HostBridge> host = std::make_unique<NoHost>();
    return host;
}
}  // namespace

void FunctionInterface::SetHost(std::unique_ptr<HostBridge> host) {
    // Requests made to the previous host must not be matched by answers from the new one.
    ForgetPendingRequests();
    // Null is replaced by a NoHost, so Host() can dereference the pointer without a check.
    Installed() = host ? std::move(host) : std::make_unique<NoHost>();
}

HostBridge& FunctionInterface::Host() {
    return *Installed();
}

void FunctionInterface::Send(const std::string& method, const std::vector<std::string>& args) {
    Host().Call(method, args);
}

void FunctionInterface::SendAdvert(const std::string& method) {
    if (GlobalVariable::adStatus) Send(method);
}

bool FunctionInterface::Ask(const std::string& method) {
    // Any other text means no, including the empty string from NoHost.
    return Host().Call(method, {}) == "true";
}

void FunctionInterface::ShowBanner() {
    SendAdvert("showBanner");
}
void FunctionInterface::HideBanner() {
    Send("hideBanner");
}
void FunctionInterface::ShowInterstitialForHomepage() {
    SendAdvert("showInterstitialForHomepage");
}
void FunctionInterface::ShowInterstitialForGamePage() {
    SendAdvert("showInterstitialForGamePage");
}
void FunctionInterface::ShowInterstitialForPause() {
    SendAdvert("showInterstitialForPausePage");
}
void FunctionInterface::ShowNativeAd() {
    SendAdvert("showNative");
}
void FunctionInterface::HideNativeAd() {
    Send("hideNative");
}
void FunctionInterface::ShowMoreAD() {
    Send("showMoreAd");
}
bool FunctionInterface::GetMoreAdStatus() {
    return Ask("moreAdIsReady");
}
bool FunctionInterface::GetNativeAdStatus() {
    return Ask("nativeAdIsReady");
}
void FunctionInterface::ShowVideoAD() {
    Send("showVideo");
}
bool FunctionInterface::GetVideoAdStatus() {
    return Ask("videoAdIsReady");
}
void FunctionInterface::Pay(const std::string& payCode, const std::string& price) {
    // Recorded before the call, so a host that answers while still inside Call finds the request.
    Requests().payments.insert(payCode);
    Send("pay", {payCode, price});
}

bool FunctionInterface::TakePendingPayment(const std::string& payCode) {
    auto& payments = Requests().payments;
    auto it = payments.find(payCode);
    if (it == payments.end()) return false;
    // Erasing by iterator removes one entry; erasing by payCode would drop every request for that
    // product.
    payments.erase(it);
    return true;
}

bool FunctionInterface::TakePendingLogin() {
    // Keeps the count from going below zero when a login answer comes without a request.
    if (Requests().logins == 0) return false;
    --Requests().logins;
    return true;
}

void FunctionInterface::ForgetPendingRequests() {
    Requests() = Pending{};
}
void FunctionInterface::TrackEvent(TrackEventID eventId) {
    Send("TrackEvent", {TrackEventIDName(eventId)});
}

void FunctionInterface::TrackEvent(TrackEventID eventId, const EventInfo& eventInfo) {
    const std::string name = TrackEventIDName(eventId);
    std::string details;
    // The pairs {a, 1} and {b, 2} become "a=1\nb=2", in the order given.
    for (const auto& [key, value] : eventInfo) {
        // Sent unchanged all the same: the host splits at these characters, so say so.
        if (value.find_first_of("=\n") != std::string::npos)
            Debug::LogError("Event " + name + " contains illegal character");
        if (!details.empty()) details += "\n";
        details += key + "=" + value;
    }
    Send("TrackEvent", {name, details});
}

void FunctionInterface::TrackTomorrowTurnOn() {
    Send("TomorrowTurnOn");
}
void FunctionInterface::TrackFiveDaysTurnOn() {
    Send("FiveDaysTurnOn");
}
void FunctionInterface::LoginFacebook() {
    ++Requests().logins;
    Send("isLogin");
}
void FunctionInterface::ExitGame() {
    Send("Back");
}
void FunctionInterface::ChildProtection() {
    Send("ChildProtection");
}
