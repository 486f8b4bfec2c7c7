/*
 * Checks what the lobby does with money, rewards, messages and sound by raising events and tapping
 * buttons, then comparing the player's balances, the objects on screen and the save file. Rewards
 * travel as code strings, letters first and then amounts or an item index split by bars: CA|500
 * adds 500 coins. EnterLobby runs before events are raised, as the lobby's objects answer them.
 * The last tests cover the log file across scene loads and the greying of a picture.
 */
#include <fstream>
#include <limits>
#include <sstream>

#include "core/SoundManage.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "lobby/GameMessage.h"
#include "lobby/ImageGray.h"
#include "lobby/PlayerInfo.h"
#include "save/GameDataManger.h"
#include "tests/lobby/LobbyFixture.h"

namespace {
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class EconomyTest : public LobbyFixture {
protected:
    // Binary mode hands back the bytes as stored, including the \r\n line ends the log test looks
    // for.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(EconomyTest, BalancesStopAtTheEndsOfTheirRangeInsteadOfWrapping) {
    EnterLobby();
    // The first row would reach kMax + 400 and stops at kMax; the second would reach kMin - 95 and
    // stops at kMin. The third pushes coins up and gems down when both are already at their ends.
    // The last adds the largest amount to -7 and gets 2147483640, which fits, so a clamp that
    // triggers too early fails there.
    struct Case {
        EventsKey key;
        const char* code;
        int32_t coins, gems;  // before
        int32_t coinsAfter, gemsAfter;
    } cases[] = {
        {EventsKey::GameMoneyTips, "CA|500", kMax - 100, 0, kMax, 0},
        {EventsKey::GameMoneyTips, "CD|100", kMin + 5, 0, kMin, 0},
        {EventsKey::GameMoneyTips, "CAJD|2147483647|5", kMax, kMin, kMax, kMin},
        {EventsKey::RefreshBattlePassReward, "CAJA|1000|1000", kMax - 1, kMax - 1, kMax, kMax},
        {EventsKey::GameMoneyTips, "CA|2147483647", -7, 0, kMax - 7, 0},  // no saturation needed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Both balances are set afresh, so no case depends on the result of the one before.
        player().playerCoins = c.coins;
        player().playerJewel = c.gems;
        Raise(c.key, std::string(c.code));
        EXPECT_EQ(player().playerCoins, c.coinsAfter);
        EXPECT_EQ(player().playerJewel, c.gemsAfter);
        // The comma closes the number; without it a search for 200 would also accept 2000.
        EXPECT_NE(SaveFile().find("\"playerCoins\":" + std::to_string(c.coinsAfter) + ","),
                  std::string::npos);
    }
}

TEST_F(EconomyTest, ALevelRiseOpensTheLevelUpDialogWhoseOkPaysTheLevelReward) {
    EnterLobby();
    player().playerLv = 2;
    player().playerExp = 60;
    player().playerCoins = 0;
    // 60 held plus 60 gained makes 120, past the 66 needed, so level 2 becomes 3.
    GlobalVariable::currentLevelUpExp = 66;
    Raise(EventsKey::GameMoneyTips, std::string("EA|60"));
    EXPECT_EQ(player().playerLv, 3);
    StepSeconds(1.6f);
    EXPECT_EQ(Seen(Dialog("levelUp")), 1);
    // At full size at once, its title bouncing in later, and its reward last.
    ASSERT_TRUE(Shown("Dialogs/levelUp"));
    EXPECT_EQ(At("Dialogs/levelUp")->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(Shown("Dialogs/blackBlock"));
    EXPECT_FALSE(Shown("Dialogs/levelUp/OK"));
    StepSeconds(0.7f);
    EXPECT_EQ(At("Dialogs/levelUp/Title")->transform()->localScale().x, 1.0f);
    ASSERT_TRUE(Shown("Dialogs/levelUp/OK"));
    EXPECT_EQ(TextAt("Dialogs/levelUp/Icon/Text"), "+200");
    Tap("Canvas/Dialogs/levelUp/OK");
    // The coins started at 0, so the balance is the reward alone and matches the +200 on the
    // label.
    EXPECT_EQ(player().playerCoins, 200);
    EXPECT_NE(SaveFile().find("\"playerCoins\":200,"), std::string::npos);
    StepSeconds(0.3f);
    EXPECT_FALSE(Shown("Dialogs/levelUp"));
    EXPECT_FALSE(Shown("Dialogs/blackBlock"));
    // Ready for the next time: the reward and the button hidden, the title at size zero.
    EXPECT_FALSE(At("Dialogs/levelUp/OK")->activeSelf());
    EXPECT_EQ(At("Dialogs/levelUp/Title")->transform()->localScale().x, 0.0f);
}

TEST_F(EconomyTest, TheRewardPopUpPaysMoneyAndShowsItemsWithTheirEffectOnlyWhenTheyHaveOne) {
    EnterLobby();
    player().playerCoins = 10;
    player().playerJewel = 1;
    // 10 + 130 coins and 1 + 14 gems give the 140 and 15 expected below.
    Raise(EventsKey::RefreshBattlePassReward, std::string("CAJA|130|14"));
    EXPECT_EQ(player().playerCoins, 140);
    EXPECT_EQ(player().playerJewel, 15);
    EXPECT_TRUE(Shown("Reward/Bg/RewardCoins"));
    EXPECT_TRUE(Shown("Reward/Bg/RewardGems"));
    EXPECT_FALSE(Shown("Reward/Bg/RewardModel"));
    EXPECT_EQ(TextAt("Reward/Bg/RewardGems/Text"), "+14");
    EXPECT_NE(SaveFile().find("\"playerJewel\":15,"), std::string::npos);

    auto* message = GameObject::Find("Canvas")->GetComponent<GameMessage>();
    Raise(EventsKey::RefreshBattlePassReward, std::string("BALL|15"));  // Phoenix, with its fire
    EXPECT_EQ(TextAt("Reward/Bg/RewardModel/Text"), "Phoenix");
    EXPECT_FALSE(Shown("Reward/Bg/RewardCoins"));
    ASSERT_NE(message->effectObject, nullptr);
    // An item with an effect shows the effect object in place of the flat picture, so the Image is
    // switched off while its GameObject stays.
    EXPECT_FALSE(At("Reward/Bg/RewardModel/Icon")->GetComponent<Image>()->enabled());
    Raise(EventsKey::RefreshBattlePassReward, std::string("BALL|3"));
    // The old effect is checked after a frame has run. It must leave both the pointer and the
    // icon's children, or effects would pile up from one reward to the next.
    Step(1);
    EXPECT_EQ(message->effectObject, nullptr);
    EXPECT_EQ(At("Reward/Bg/RewardModel/Icon")->transform()->childCount(), 0);
    EXPECT_TRUE(At("Reward/Bg/RewardModel/Icon")->GetComponent<Image>()->enabled());
    EXPECT_EQ(TextAt("Reward/Bg/RewardModel/Text"), "Marble Mist");
    // Past the catalogue: nothing to show and nothing changes.
    Raise(EventsKey::RefreshBattlePassReward, std::string("PIN|20"));
    // The name left by the previous reward shows that the event was ignored rather than shown as a
    // blank item.
    EXPECT_EQ(TextAt("Reward/Bg/RewardModel/Text"), "Marble Mist");
    EXPECT_EQ(player().playerCoins, 140);
    Tap("Canvas/Reward/Bg/Close");
    EXPECT_FALSE(Shown("Reward"));
}

TEST_F(EconomyTest, AFloatingMessageRisesHoldsAndGoesBackToRest) {
    EnterLobby();
    Raise(EventsKey::GameMessgae, std::string("Lack of coins"));
    ASSERT_TRUE(Shown("Message"));
    EXPECT_EQ(TextAt("Message/Content"), "Lack of coins");
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(At("Message")->GetComponent<RectTransform>()->anchoredPosition().y, -250.0f);
    // 1.8 seconds after the event the message is hidden and back at its rest height, ready for the
    // next one to rise from there.
    StepSeconds(1.3f);
    EXPECT_FALSE(Shown("Message"));
    EXPECT_FLOAT_EQ(At("Message")->GetComponent<RectTransform>()->anchoredPosition().y,
                    GameMessage::kMessageRestY);
}

TEST_F(EconomyTest, MusicSwitchedOffInTheSettingsStaysOffInTheNextLobbyAndItsMusicIsSilent) {
    EnterLobby();
    Tap("Canvas/Corner/setting");
    StepSeconds(0.3f);
    ASSERT_TRUE(Shown("Dialogs/Setting"));
    EXPECT_EQ(At("Dialogs/Setting")->transform()->localScale().x, 1.0f);
    auto* knob = At("Dialogs/Setting/Music/Switch/Knobs/Block")->GetComponent<RectTransform>();
    // The knob sits at x 270 when music is on and at 190 when it is off.
    EXPECT_EQ(knob->anchoredPosition().x, 270.0f);
    Tap("Canvas/Dialogs/Setting/Music/Switch/Bg");
    EXPECT_EQ(knob->anchoredPosition().x, 190.0f);
    // One tap must reach three places: the running flag, the saved setting and the volume of the
    // source.
    EXPECT_FALSE(GlobalVariable::musicStatus);
    EXPECT_FALSE(GameDataManger::GetMusicStatus());
    ASSERT_NE(SoundManage::Instance, nullptr);
    EXPECT_EQ(SoundManage::Instance->musicSource->volume(), 0.0f);
    Tap("Canvas/Dialogs/Setting/Close");
    StepSeconds(0.3f);
    EXPECT_FALSE(Shown("Dialogs/Setting"));
    EXPECT_FALSE(Shown("Dialogs/blackBlock"));

    Load(0);  // back from a game: the lobby plays its music, silently
    Step(2);
    // Off means volume zero on a source that keeps playing, so isPlaying alone says nothing about
    // whether music is heard.
    EXPECT_TRUE(SoundManage::Instance->musicSource->isPlaying());
    EXPECT_EQ(SoundManage::Instance->musicSource->clip, SoundManage::Instance->lobby);
    EXPECT_EQ(SoundManage::Instance->musicSource->volume(), 0.0f);
}

TEST_F(EconomyTest, TheCompletionRewardIsPaidEvenWhenThePlayerPanelHidesAtOnce) {
    EnterLobby();
    // Set before the load, because the lobby picks the flag up as it starts.
    GlobalVariable::personalIsCompleted = true;
    Load(0);
    Step(1);
    // The flag has to be cleared by the first frame, or the next lobby would find it still set.
    ASSERT_FALSE(GlobalVariable::personalIsCompleted);
    At("Lobby")->SetActive(false);  // the player went on at once
    StepSeconds(0.5f);
    // Exactly one reward: a payment lost with the hidden panel or made twice would both show here.
    EXPECT_EQ(player().playerCoins, PlayerInfo::kCompletionReward);
}

TEST_F(EconomyTest, MusicOffInTheSaveSilencesAGameStartedWithoutTheLobby) {
    EnterLobby();
    // SetMusicStatus takes no argument, so the flag has to be changed before the call that saves
    // it.
    GlobalVariable::musicStatus = false;
    GameDataManger::SetMusicStatus();
    // With the sound turned on again here, the silence below has to come from the game scene
    // applying the setting.
    SoundManage::Instance->TurnOnOrOffMusic(true);  // as a fresh run starts its sound
    Load(1);
    Step(2);
    ASSERT_TRUE(SoundManage::Instance->musicSource->isPlaying());
    EXPECT_EQ(SoundManage::Instance->musicSource->volume(), 0.0f);
}

TEST_F(EconomyTest, TheLogFileHoldsTheWholeRunAcrossScenes) {
    Load(0);
    Debug::Log("in the lobby");
    Step(1);
    Load(1);
    Step(1);
    Debug::Log("in the game");
    Step(1);
    Load(3);
    Step(1);
    // Read after three scene loads, so a log started anew with a scene would have lost the earlier
    // lines.
    const std::string log = ReadFile(dataDir() + "/log.txt");
    EXPECT_NE(log.find("in the lobby\r\n"), std::string::npos);
    EXPECT_NE(log.find("in the game\r\n"), std::string::npos);
}

TEST_F(EconomyTest, AGreyPictureKeepsWhiteAndTurnsRedIntoItsLuminanceAndCanTurnBack) {
    Texture2D texture(2, 1);
    texture.SetPixel(0, 0, {1, 1, 1, 1});
    texture.SetPixel(1, 0, {1, 0, 0, 0.5f});
    GameObject* o = GameObject::Create("Picture");
    o->AddComponent<RectTransform>();
    auto* image = o->AddComponent<Image>();
    image->SetSprite(UI::WholeSprite(&texture));
    auto* gray = o->AddComponent<ImageGray>();
    EXPECT_EQ(image->sprite().texture, &texture);
    // Greying shows a separate texture and leaves the original alone, which is why turning back
    // can restore the very same pointer.
    gray->SetIsGray1(true);
    const Texture2D* shown = image->sprite().texture;
    ASSERT_NE(shown, &texture);
    EXPECT_FALSE(shown->mipmaps);
    EXPECT_NEAR(shown->GetPixel(0, 0).r, 1.0f, 1.0f / 255);
    // Red weighs 0.299 in the usual luminance formula, so pure red becomes 0.299 in each colour
    // channel. Green is checked because it was 0 before. The tolerance is one step of an 8-bit
    // channel, and alpha stays as it was.
    EXPECT_NEAR(shown->GetPixel(1, 0).g, 0.299f, 1.0f / 255);
    EXPECT_NEAR(shown->GetPixel(1, 0).a, 0.5f, 1.0f / 255);
    gray->SetIsGray1(false);
    EXPECT_EQ(image->sprite().texture, &texture);
    // The texture is a local of this test, so the object showing it is destroyed, and a frame run,
    // before the texture goes out of scope.
    GameObject::Destroy(o);
    Step(1);
}
}  // namespace
