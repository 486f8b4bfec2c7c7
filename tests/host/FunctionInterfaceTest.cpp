/*
 * Checks that the static calls of FunctionInterface reach the platform host under the right method
 * names and arguments, and that the host's answers are read correctly. The fixture installs a
 * ScriptedHost, which records the calls and returns the results a test has set.
 * GlobalVariable::adStatus decides whether some of the advert calls get through. Answers that come
 * later travel the other way, from the host through HostBridge to a receiver registered by name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVariable.h"
#include "engine/platform/Debug.h"
#include "host/FunctionInterface.h"
#include "host/NativeInterFace.h"
#include "host/ScriptedHost.h"

namespace {
using Call = ScriptedHost::HostCall;

class FunctionInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalVariable::adStatus = true;
        auto scripted = std::make_unique<ScriptedHost>();
        // The raw pointer must be taken before the move, which leaves the unique_ptr null.
        // FunctionInterface owns the host from then on.
        host = scripted.get();
        FunctionInterface::SetHost(std::move(scripted));
    }
    // The host and the advert flag outlive a test because they are static, so both are put back
    // even when the test failed halfway.
    void TearDown() override {
        FunctionInterface::SetHost(nullptr);
        GlobalVariable::adStatus = true;
    }
    // Borrowed, not owned: do not use it once SetHost has been given another host or null.
    ScriptedHost* host = nullptr;
};
}  // namespace

TEST_F(FunctionInterfaceTest, EachCallReachesItsHostMethod) {
    struct Case {
        std::function<void()> call;
        Call expected;
    };
    // Method names are compared exactly as spelled and do not follow from the C++ names:
    // ShowInterstitialForPause sends showInterstitialForPausePage, and the two LoginFacebook
    // functions send different names. An event without details sends one argument, not an empty
    // second one.
    const Case cases[] = {
        {FunctionInterface::ShowBanner, {"showBanner", {}}},
        {FunctionInterface::HideBanner, {"hideBanner", {}}},
        {FunctionInterface::ShowInterstitialForHomepage, {"showInterstitialForHomepage", {}}},
        {FunctionInterface::ShowInterstitialForGamePage, {"showInterstitialForGamePage", {}}},
        {FunctionInterface::ShowInterstitialForPause, {"showInterstitialForPausePage", {}}},
        {FunctionInterface::ShowNativeAd, {"showNative", {}}},
        {FunctionInterface::HideNativeAd, {"hideNative", {}}},
        {FunctionInterface::ShowMoreAD, {"showMoreAd", {}}},
        {FunctionInterface::ShowVideoAD, {"showVideo", {}}},
        {[] { FunctionInterface::Pay("gems_099", "0.99"); }, {"pay", {"gems_099", "0.99"}}},
        {[] { FunctionInterface::TrackEvent(TrackEventID::ActiveBattlePass); },
         {"TrackEvent", {"ActiveBattlePass"}}},
        {FunctionInterface::TrackTomorrowTurnOn, {"TomorrowTurnOn", {}}},
        {FunctionInterface::TrackFiveDaysTurnOn, {"FiveDaysTurnOn", {}}},
        {FunctionInterface::LoginFacebook, {"isLogin", {}}},
        {NativeInterFace::LoginFacebook, {"LogingFacebook", {}}},
        {FunctionInterface::ExitGame, {"Back", {}}},
        {FunctionInterface::ChildProtection, {"ChildProtection", {}}},
        {[] { FunctionInterface::GetMoreAdStatus(); }, {"moreAdIsReady", {}}},
        {[] { FunctionInterface::GetNativeAdStatus(); }, {"nativeAdIsReady", {}}},
        {[] { FunctionInterface::GetVideoAdStatus(); }, {"videoAdIsReady", {}}},
    };
    for (const Case& c : cases) {
        // Clearing first lets the comparison demand exactly one call, so a missing call and an
        // extra one both fail.
        host->calls.clear();
        c.call();
        EXPECT_EQ(host->calls, (std::vector<Call>{c.expected})) << c.expected.method;
    }
}

TEST_F(FunctionInterfaceTest, WithAdvertsOffOnlyTheBannerInterstitialAndNativeShowsAreHeldBack) {
    GlobalVariable::adStatus = false;
    // A braced list in a range-for needs one common function type, so the status query, which
    // returns a value, is called separately below.
    for (auto call :
         {FunctionInterface::ShowBanner, FunctionInterface::ShowInterstitialForHomepage,
          FunctionInterface::ShowInterstitialForGamePage, FunctionInterface::ShowInterstitialForPause,
          FunctionInterface::ShowNativeAd, FunctionInterface::HideBanner, FunctionInterface::HideNativeAd,
          FunctionInterface::ShowVideoAD, FunctionInterface::ShowMoreAD})
        call();
    FunctionInterface::GetVideoAdStatus();
    // Of the nine calls in the list, five are held back and four get through, followed by the
    // query. The hide calls still work, so an advert already on show can be taken down after the
    // flag changes.
    EXPECT_EQ(host->Methods(), (std::vector<std::string>{"hideBanner", "hideNative", "showVideo",
                                                         "showMoreAd", "videoAdIsReady"}));
}

TEST_F(FunctionInterfaceTest, OnlyAnExactTrueIsReady) {
    EXPECT_FALSE(FunctionInterface::GetVideoAdStatus());  // no result at all
    // Near misses: other letter case, a trailing space, other words for yes, and empty text. The
    // answer is neither trimmed nor converted.
    for (const char* answer : {"True", "true ", "1", "yes", ""}) {
        host->SetResult("videoAdIsReady", answer);
        EXPECT_FALSE(FunctionInterface::GetVideoAdStatus()) << '"' << answer << '"';
    }
    host->SetResult("videoAdIsReady", "true");
    host->SetResult("nativeAdIsReady", "true");
    host->SetResult("moreAdIsReady", "true");
    EXPECT_TRUE(FunctionInterface::GetVideoAdStatus());
    EXPECT_TRUE(FunctionInterface::GetNativeAdStatus());
    EXPECT_TRUE(FunctionInterface::GetMoreAdStatus());

    // Without a host nothing is ever ready.
    FunctionInterface::SetHost(nullptr);
    EXPECT_FALSE(FunctionInterface::GetVideoAdStatus());
    EXPECT_FALSE(FunctionInterface::GetNativeAdStatus());
    EXPECT_FALSE(FunctionInterface::GetMoreAdStatus());
}

// Details are joined as key=value with a newline between pairs and none at the end. An illegal
// character is reported but does not stop the event.
TEST_F(FunctionInterfaceTest, TrackedEventDetailsAreKeyValueLines) {
    std::vector<std::string> errors;
    Debug::SetEcho(false);
    int id = Debug::AddListener([&](const std::string& m, const std::string&, LogType type) {
        if (type == LogType::Error) errors.push_back(m);
    });
    FunctionInterface::TrackEvent(TrackEventID::Trial, {{"TrialTag", "AllTrial"}});
    FunctionInterface::TrackEvent(TrackEventID::Trial, {{"TrialTag", "BallTrial"}, {"TrialName", "Meteor"}});
    EXPECT_TRUE(errors.empty());
    // The value holds both separators, yet a single error is expected: the report is per event,
    // not per character.
    FunctionInterface::TrackEvent(TrackEventID::GameMode, {{"GameScene", "a=b\nc"}});
    // The listener holds a reference to the local vector, so it must be removed before the test
    // returns.
    Debug::RemoveListener(id);
    Debug::SetEcho(true);

    EXPECT_EQ(host->calls, (std::vector<Call>{
                               {"TrackEvent", {"Trial", "TrialTag=AllTrial"}},
                               {"TrackEvent", {"Trial", "TrialTag=BallTrial\nTrialName=Meteor"}},
                               {"TrackEvent", {"GameMode", "GameScene=a=b\nc"}},  // sent unchanged
                           }));
    EXPECT_EQ(errors, (std::vector<std::string>{"Event GameMode contains illegal character"}));
}

TEST_F(FunctionInterfaceTest, AnswersReachTheRegisteredReceiver) {
    std::vector<std::string> received;
    // The receiver captures a local vector by reference, so it has to be cleared before the test
    // ends.
    HostBridge::SetReceiver("VideoRewardResult", [&](const std::string& msg) { received.push_back(msg); });
    host->Answer("VideoRewardResult", "Ok");
    host->Answer("VideoRewardResult", "Cancel");
    HostBridge::ClearReceiver("VideoRewardResult");

    Debug::SetEcho(false);
    host->Answer("VideoRewardResult", "late");  // nobody listens: logged and dropped
    // This name was not registered in the test at all, while the one above was registered and then
    // cleared; both answers must be dropped.
    host->Answer("PurchaseSuccess", "gems_099");
    Debug::SetEcho(true);
    EXPECT_EQ(received, (std::vector<std::string>{"Ok", "Cancel"}));
}
