/*
 * Checks how the lobby reacts to host answers: a request goes out through FunctionInterface, the
 * host replies with an answer name and a text, and one frame later the tests read GlobalVariable,
 * the bus record, the save file and the host's call list. Purchases and logins count when a
 * request came first, videos when the reward context is set. The last test replaces the recording
 * host with DemoHost, which answers from its own panels.
 */
#include "host/DemoHost.h"
#include "lobby/EventListener.h"
#include "lobby/TimeManage.h"
#include "save/GameDataManger.h"
#include "tests/lobby/LobbyFixture.h"

namespace {
class EventListenerTest : public LobbyFixture {
protected:
    void Pay(const std::string& product) { FunctionInterface::Pay(product, "0.99"); }
    void Answer(const std::string& answer, const std::string& msg) {
        host->Answer(answer, msg);
        Step(1);
    }
};

TEST_F(EventListenerTest, GemPacksCreditTheirGemsAndASpendOfTwoNinetyNineSwitchesAdvertsOff) {
    EnterLobby();
    // Three packs come to 2.97, still under 2.99, so adverts stay on; the fourth brings 3.96 and
    // switches them off. That is why both advert checks compare with bought < 4.
    for (int bought = 1; bought <= 4; ++bought) {
        Pay("pinfall.gems.60");
        Answer("PurchaseSuccess", "pinfall.gems.60");
        EXPECT_EQ(player().playerJewel, 60 * bought);
        EXPECT_EQ(GlobalVariable::adStatus, bought < 4) << bought;
        EXPECT_EQ(Shown("Lobby/Offers/no_ad"), bought < 4);
    }
    EXPECT_NEAR(GameDataManger::GetBuyPrice(), 3.96f, 1e-4f);
    EXPECT_FALSE(GameDataManger::GetADStatus());
    EXPECT_EQ(HostCalls("hideBanner"), 2);  // the lobby's start, then the switch
    EXPECT_EQ(HostCalls("hideNative"), 1);
}

TEST_F(EventListenerTest, AnswersNobodyAskedForAndFailedOnesGrantNothing) {
    EnterLobby();
    Answer("PurchaseSuccess", "pinfall.gems.60");  // never paid for
    Answer("PurchaseSuccess", EventListener::BattlePassProductId());
    Pay("pinfall.gems.330");
    Answer("PurchaseFailed", "pinfall.gems.330");
    Answer("PurchaseSuccess", "pinfall.gems.330");  // the failed request is over
    // Here a request does precede the answer, so what stops the grant is the unknown product.
    Pay("no.such.product");
    Answer("PurchaseSuccess", "no.such.product");
    Answer("FacebookLoginResult", "123|Someone");  // no login asked for
    // With a login now requested, the missing separator is the reason left for refusal; the log
    // line counted at the end belongs to the next answer.
    FunctionInterface::LoginFacebook();
    Answer("FacebookLoginResult", "no separator");
    // A video pays when the context flag is set and the answer is Ok. The first answer fails on
    // the flag, the second on the text, with the same reward named for both.
    GlobalVariable::isVideoReward = false;
    GlobalVariable::videoRewardString = "FreeReward";
    Answer("VideoRewardResult", "Ok");
    GlobalVariable::isVideoReward = true;
    Answer("VideoRewardResult", "Closed");
    EXPECT_EQ(player().playerJewel, 0);
    EXPECT_EQ(player().playerCoins, 0);
    EXPECT_EQ(player().playerFacebookStatus, 0);
    EXPECT_FALSE(GlobalVariable::currentBattlePass->passStatus);
    EXPECT_TRUE(GlobalVariable::adStatus);
    EXPECT_EQ(Count("FacebookLoginResult: no \"|\" between id and name; ignored"), 1);
}

TEST_F(EventListenerTest, AVideoPaysItsRewardEachTimeItAnswersOk) {
    EnterLobby();
    GlobalVariable::isVideoReward = true;
    GlobalVariable::videoRewardString = "FreeReward";
    Answer("VideoRewardResult", "Ok");
    Answer("VideoRewardResult", "Ok");  // the context stays
    // 500 coins for each of the two answers, without setting the flag again in between.
    EXPECT_EQ(player().playerCoins, 1000);
    EXPECT_TRUE(GlobalVariable::isVideoReward);
}

TEST_F(EventListenerTest, ALoginSavesTheProfileAndPaysAHundredGems) {
    EnterLobby();
    FunctionInterface::LoginFacebook();
    Answer("FacebookLoginResult", "4242|Ada Lovelace");
    EXPECT_EQ(player().playerFBId, "4242");
    EXPECT_EQ(player().playerName, "Ada Lovelace");
    EXPECT_EQ(player().playerJewel, 100);
    EXPECT_EQ(TextAt("Lobby/PlayerInfo/Name"), "Ada Lovelace");
    // Reads the file as text, so the test fails if the login changed the player in memory without
    // saving it.
    const std::string saved = SaveFile();
    EXPECT_NE(saved.find("\"playerFBId\":\"4242\""), std::string::npos);
    EXPECT_NE(saved.find("\"playerFacebookStatus\":1"), std::string::npos);
}

TEST_F(EventListenerTest, BuyingTheBattlePassActivatesItOpensItsDialogAndSwitchesAdvertsOff) {
    EnterLobby();
    Pay(EventListener::BattlePassProductId());
    Answer("PurchaseSuccess", EventListener::BattlePassProductId());
    EXPECT_TRUE(GlobalVariable::currentBattlePass->passStatus);
    EXPECT_TRUE(TimeManage::Instance->battlePassStatus);
    EXPECT_TRUE(TimeManage::Instance->battlePassIsShow);
    EXPECT_EQ(Seen(Dialog("BattlePass")), 1);
    EXPECT_FALSE(GlobalVariable::adStatus);
    // Rewards are keyed by level as text. Status 1 means claimable; claiming turns it to 2.
    const BattlePassReward* first = GlobalVariable::battlePassRewardList->TryGetValue("1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rewardStatus, 1);
    EXPECT_FLOAT_EQ(GlobalVariable::battlePasslevelUpExp, 300.0f);
    // Looks at the last host call, so another call made after this report would fail the check.
    EXPECT_EQ(host->calls.back().args, std::vector<std::string>{"ActiveBattlePass"});
    EXPECT_NE(SaveFile().find("\"passStatus\":true"), std::string::npos);
}

TEST_F(EventListenerTest, TheDemoHostShowsItsVideoAndPaymentPanelsAndAnswersFromThem) {
    FunctionInterface::SetHost(std::make_unique<DemoHost>());
    // The fixture's pointer no longer names the installed host. Answer goes through that pointer,
    // so it cannot be used in this test.
    host = nullptr;
    EnterLobby();
    GlobalVariable::isVideoReward = true;
    GlobalVariable::videoRewardString = "FreeReward";
    EXPECT_TRUE(FunctionInterface::GetVideoAdStatus());
    FunctionInterface::ShowVideoAD();
    Step(1);
    ASSERT_NE(GameObject::Find("DemoHost"), nullptr);
    // Stops half a second before the video ends, then runs half a second past it, which ties the
    // reward to the full length.
    StepSeconds(DemoHost::kVideoSeconds - 0.5f);
    EXPECT_EQ(player().playerCoins, 0);
    StepSeconds(1.0f);
    EXPECT_EQ(player().playerCoins, 500);
    EXPECT_EQ(GameObject::Find("DemoHost"), nullptr);

    FunctionInterface::ShowVideoAD();  // skipped: no reward
    Step(1);
    Tap("DemoHost/Advert/Box/Close");
    // Waits longer than a whole video, so a reward still pending from the closed advert would show
    // up.
    StepSeconds(DemoHost::kVideoSeconds + 1);
    EXPECT_EQ(player().playerCoins, 500);

    FunctionInterface::Pay("pinfall.gems.330", "4.99");
    Step(1);
    ASSERT_NE(GameObject::Find("DemoHost"), nullptr);
    EXPECT_EQ(GameObject::Find("DemoHost")
                  ->transform()
                  ->Find("Payment/Box/Note")
                  ->gameObject()
                  ->GetComponent<Text>()
                  ->text(),
              "This is a demonstration: no money is charged.");
    Tap("DemoHost/Payment/Box/Buy");
    Step(1);
    EXPECT_EQ(player().playerJewel, 330);
    EXPECT_FALSE(GlobalVariable::adStatus);  // 4.99 spent

    FunctionInterface::LoginFacebook();
    Step(2);
    EXPECT_EQ(player().playerName, "Demo Player");
    EXPECT_EQ(Count("DemoHost: pay(pinfall.gems.330, 4.99)"), 1);
    EXPECT_EQ(Count("DemoHost: answers PurchaseSuccess(pinfall.gems.330)"), 1);
}
}  // namespace
