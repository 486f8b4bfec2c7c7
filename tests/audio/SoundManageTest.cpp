/*
 * Runs the game's sound manager in two small scenes and checks its effects, its music and its
 * survival across a scene load. Effects are judged by the one-shots the backend recorded, music by
 * the recorded calls together with the state of `musicSource`. The tests share global settings
 * such as `soundStatus`, which the fixture resets before each one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/audio/SoundLibrary.h"
#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "tests/audio/NullAudioFixture.h"

namespace {
using Kind = NullAudio::Call::Kind;

class SoundManageTest : public NullAudioFixture {
protected:
    // The order matters: the prefab must be registered before Load(0), whose scene builder
    // instantiates it, and only after that load is there an Instance to keep in `sm`.
    void SetUp() override {
        NullAudioFixture::SetUp();
        GlobalVariable::ResetToStartValues();
        SoundLibrary::RegisterPrefab();
        // Every scene carries its own sound manager, as the game's scenes do.
        Register(0, "Lobby", [](Scene&) { Prefabs::Instantiate("SoundManage"); });
        Register(1, "Game", [](Scene&) { Prefabs::Instantiate("SoundManage"); });
        Load(0);
        sm = SoundManage::Instance;
        ASSERT_NE(sm, nullptr);
    }
    SoundManage* sm = nullptr;
};
}  // namespace

TEST_F(SoundManageTest, TheFirstInstanceOutlivesScenesAndLaterCopiesRemoveThemselves) {
    sm->PlayLobbyBGM();
    ASSERT_TRUE(sm->musicSource->isPlaying());
    SceneManager::LoadScene(1);
    // The new scene builds a second manager; the step lets the load and the removal of that copy
    // finish before anything is counted.
    Step();
    EXPECT_EQ(SoundManage::Instance, sm);
    EXPECT_EQ(sm->gameObject->scene(), SceneManager::persistentScene());
    int managers = 0;
    // Both scenes are searched, since the survivor lives in the persistent one and a copy would be
    // in the active one. Objects already destroyed may still be listed, so they are passed over.
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::persistentScene()})
        for (auto& o : s->objects())
            if (!o->isDestroyed() && o->GetComponent<SoundManage>()) ++managers;
    EXPECT_EQ(managers, 1);
    EXPECT_TRUE(sm->musicSource->isPlaying()) << "the music plays on through the load";
    // One Play and no Stop show that the original voice carried on, which isPlaying alone could
    // not tell from a restart.
    EXPECT_EQ(Count(Kind::Play), 1);
    EXPECT_EQ(Count(Kind::Stop), 0);
}

TEST_F(SoundManageTest, EffectsFollowTheSoundSettingAtEveryCall) {
    // The flag is changed without telling the manager, so the test passes only if each call reads
    // it afresh.
    GlobalVariable::soundStatus = false;
    sm->BtnClick();
    sm->BowlHit(true);
    EXPECT_TRUE(null->OneShots().empty());
    GlobalVariable::soundStatus = true;
    sm->BtnClick();
    // Exactly one click: the calls made while sound was off are dropped, not saved for later.
    EXPECT_EQ(null->OneShots(), std::vector<std::string>{"click"});
}

TEST_F(SoundManageTest, MusicOffKeepsTheTrackRunningSilently) {
    // Eight seconds is well beyond the two stepped below, so the play position cannot wrap round
    // and spoil the time check. The clip is swapped before PlayLobbyBGM so that this one is
    // played.
    sm->lobby = AudioClip::FromFloat("lobby", 1, 44100, std::vector<float>(44100 * 8, 0.1f));
    sm->PlayLobbyBGM();
    AudioBackend::Voice voice = null->calls().back().voice;
    sm->TurnOnOrOffMusic(false);
    EXPECT_FLOAT_EQ(null->VolumeOf(voice), 0.0f);
    StepSeconds(2.0f);
    EXPECT_TRUE(sm->musicSource->isPlaying());
    EXPECT_NEAR(sm->musicSource->time(), 2.0f, 0.05f);
    sm->TurnOnOrOffMusic(true);
    EXPECT_FLOAT_EQ(null->VolumeOf(voice), 1.0f);
    EXPECT_EQ(Count(Kind::Play), 1) << "switching the music back on does not restart it";
}

TEST_F(SoundManageTest, MusicChangesOnlyWhenTheClipChanges) {
    sm->PlayLobbyBGM();
    sm->PlayLobbyBGM();
    EXPECT_EQ(Count(Kind::Play), 1);
    sm->PlayGameBGM();
    // Play lobby, Stop lobby, Play game: the repeated lobby request adds nothing to the list.
    ASSERT_EQ(null->calls().size(), 3u);
    EXPECT_EQ(null->calls()[1].kind, Kind::Stop);
    EXPECT_EQ(null->calls()[1].clip, "lobby");
    EXPECT_EQ(null->calls()[2].clip, "game");
    EXPECT_TRUE(null->calls()[2].loop);
    sm->PauseBGM();
    EXPECT_FALSE(sm->musicSource->isPlaying());
    sm->RePlayBGM();
    EXPECT_TRUE(sm->musicSource->isPlaying());
    sm->StopBGM();
    EXPECT_FALSE(sm->musicSource->isPlaying());
}

TEST_F(SoundManageTest, EveryOperationPlaysItsOwnClip) {
    GlobalVariable::soundStatus = true;
    // The expected names are asset names and must match the library's letter for letter, "maching"
    // and "machingSuceess" included.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { sm->RollBall(); }, "rollBall"},
        {[&] { sm->BowlHit(true); }, "bowlHitFull"},
        {[&] { sm->BowlHit(false); }, "bowlHitSmall"},
        {[&] { sm->ClapHand(); }, "clapHand"},
        {[&] { sm->ResultWin(); }, "resultWin"},
        {[&] { sm->ResultLose(); }, "resultLose"},
        {[&] { sm->BtnClick(); }, "click"},
        {[&] { sm->BtnBack(); }, "btnBack"},
        {[&] { sm->NoMoney(); }, "nomoney"},
        {[&] { sm->SmallCoins(); }, "smallCoins"},
        {[&] { sm->CoinsChange(); }, "coins"},
        {[&] { sm->CheckIn(); }, "checkIn"},
        {[&] { sm->MachingBattle(); }, "maching"},
        {[&] { sm->MachingSuccess(); }, "machingSuceess"},
        {[&] { sm->BattleReward(); }, "battlePassReward"},
        {[&] { sm->ActiveBattlePass(); }, "activeBattlePass"},
        {[&] { sm->HitClap(); }, "hitClap"},
        {[&] { sm->DropBall(); }, "dropBall"},
    };
    for (auto& [play, clip] : cases) {
        // With the record emptied before each case, comparing the whole list also catches an extra
        // sound, not just a missing or wrong one.
        null->ClearCalls();
        play();
        EXPECT_EQ(null->OneShots(), std::vector<std::string>{clip});
    }
    // Music is checked on the source instead of among the one-shots. Each call here replaces the
    // track before it, so a request that was ignored would leave the previous clip's name behind.
    for (auto& [play, clip] : std::vector<std::pair<std::function<void()>, std::string>>{
             {[&] { sm->PlayLobbyBGM(); }, "lobby"},
             {[&] { sm->PlayGameBGM(); }, "game"},
             {[&] { sm->PlayChampionsBGM(); }, "champions"}}) {
        play();
        EXPECT_EQ(sm->musicSource->clip->name, clip);
        EXPECT_TRUE(sm->musicSource->isPlaying());
    }
}
