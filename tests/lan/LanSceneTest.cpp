#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bowling/EquipmentLooks.h"
#include "content/BotThrow.h"
#include "content/BowlingPrefabs.h"
#include "content/Startup.h"
#include "content/venue/VenueDressing.h"
#include "core/Player.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lan/MultiPlayerBallController.h"
#include "lan/MultiPlayerManage.h"
#include "lan/Operate.h"
#include "lobby/Utils.h"
#include "tests/lan/LanGameFixture.h"

namespace {

// The match scene on this phone against a scripted phone on the other end of a real connection.
class LanSceneTest : public LanGameFixture {
protected:
    void SetUp() override {
        LanGameFixture::SetUp();
        // This phone created the room and the scripted guest has joined it.
        GameMgr::GetInstance().SetPlayType(PlayType::Host);
        LocalNetManager::GetInstance().StartServer();
        ASSERT_TRUE(peer.Connect(LocalNetManager::GetInstance().ListeningPort()));
        ASSERT_TRUE(Until([] { return LocalNetManager::GetInstance().IsConnected(); }));
        GlobalVariable::lanPlayerIndex = 1;
        StartOutsideLobby();  // the saved profile, as the lobby would have loaded it
        Load("LanPvP");
        game = MultiPlayerManage::Instance;
        ASSERT_TRUE(game);
    }
    // Every message the scripted phone has received so far, in order.
    std::vector<Operate> Received() {
        const std::string bytes = peer.ReadUntil([](const std::string&) { return false; }, 1);
        std::vector<Operate> out;
        size_t start = 0;
        for (size_t bar; (bar = bytes.find('|', start)) != std::string::npos; start = bar + 1) {
            Operate op;
            EXPECT_TRUE(Operate::FromJson(bytes.substr(start, bar - start), op))
                << bytes.substr(start, bar - start);
            out.push_back(op);
        }
        return out;
    }
    ScriptedPeer peer;
    MultiPlayerManage* game = nullptr;
};

TEST_F(LanSceneTest, ThrowersTurnOnTheWire) {
    // The opening, then this phone's ball waits at the line.
    ASSERT_TRUE(Until([this] {
        return game->ballController && game->ballController->isController && game->IsMyTurn() &&
               (Camera::main()->transform->position() - GlobalVariable::DEFAULT_CAMERA_POSTION).magnitude() <
                   0.01f;
    }));
    BotThrow bot;
    bot.DrawSkill();
    bot.Plan(input, nullptr);
    ASSERT_TRUE(Until([] { return BallRoll::pushed; }, 600));
    ASSERT_TRUE(Until([this, &bot] {
        bot.Steer(input, game->ballController->transform);
        for (const Operate& op : Received())
            if (op.id == 6) return true;
        return false;
    }));
    const auto all = Received();
    std::vector<int> ids;
    for (const Operate& op : all) ids.push_back(op.id);
    // The start: the turn, the profile and a heartbeat (in the order the controller sends them).
    ASSERT_GE(ids.size(), 6u);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 3), (std::vector<int>{-1, 11, 12}));
    // Then the throw: the release, steering while the ball rolls, each fallen pin, the list, the count.
    const auto first = [&](int id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    const auto shot = first(13), list = first(16), count = first(6);
    ASSERT_LT(shot, list);
    ASSERT_LT(list, count);
    std::vector<int> fallen;
    int steering = 0;
    for (auto i = shot + 1; i < list; ++i) {
        if (all[i].id == 14) {
            float v = 0;
            EXPECT_TRUE(all[i].x && std::sscanf(all[i].x->c_str(), "%f", &v) == 1);
            ++steering;
        }
        if (all[i].id == 15) fallen.push_back(std::stoi(*all[i].x));
    }
    EXPECT_GE(steering, 3) << "every 0.2 s from 0.5 s after the release until z 6.5";
    EXPECT_EQ(all[shot].x, "True");
    EXPECT_EQ(nlohmann::json::parse(*all[list].x).get<std::vector<int>>(), fallen);
    EXPECT_EQ(all[count].x, std::to_string(fallen.size()));
    EXPECT_EQ(all[count].y, "1");
    // This phone's card takes the count the other phone was sent.
    ASSERT_TRUE(Until([this] { return game->card(0).frame(0).scores[0].has_value(); }, 10));
    EXPECT_EQ(game->card(0).frame(0).scores[0]->Value(), static_cast<int>(fallen.size()));
}

TEST_F(LanSceneTest, NothingThePeerSendsReachesTheSaveFile) {
    StepSeconds(1.0f);
    const std::string before = SaveFile();
    ASSERT_NE(before.find("playerCoins"), std::string::npos) << "a saved profile";
    // A rich opponent, a count for our side, a turn change, a leaving message.
    ASSERT_TRUE(peer.Send(R"({"id":12,"x":"{\"userName\":\"Rich\",\"userLevel\":\"99\",\"userExp\":\"9\",)"
                          R"(\"userCoins\":\"2147483647\",\"userFbId\":null,\"userBallIndex\":\"19\",)"
                          R"(\"userPinIndex\":\"19\",\"userLaneIndex\":\"19\"}","y":null,"z":null}|)"
                          R"({"id":6,"x":"10","y":"1","z":null}|{"id":7,"x":"2","y":null,"z":null}|)"
                          R"({"id":17,"x":null,"y":null,"z":null}|)"));
    ASSERT_TRUE(Until([this] { return game->timeOutPanel->activeSelf(); }, 200));
    StepSeconds(1.0f);
    ASSERT_TRUE(GlobalVariable::battlePlayer);
    EXPECT_EQ(GlobalVariable::battlePlayer->playerName, "Rich");
    EXPECT_EQ(SaveFile(), before);
}

TEST_F(LanSceneTest, OpeningAndTopBarShowBothPlayers) {
    Player& me = *GlobalVariable::currentPlayer;
    me.playerName = "Host";
    me.playerLv = 3;
    me.playerExp = 50;
    me.playerCoins = 900;
    GlobalVariable::currentLevelUpExp = 200;  // as the lobby worked it out
    // The guest's profile, as a guest answers this phone's own (which first names this phone's
    // player as the opponent, through the echo).
    ASSERT_TRUE(Until([this] {
        for (const Operate& op : Received())
            if (op.id == 12) return true;
        return false;
    }));
    ASSERT_TRUE(peer.Send(R"({"id":12,"x":"{\"userName\":\"Guest\",\"userLevel\":\"7\",\"userExp\":\"30\",)"
                          R"(\"userCoins\":\"1234\",\"userFbId\":null,\"userBallIndex\":\"0\",)"
                          R"(\"userPinIndex\":\"0\",\"userLaneIndex\":\"0\"}","y":null,"z":null}|)"));
    const auto text = [](Transform* root, const std::string& path) {
        Transform* t = root ? root->Find(path) : nullptr;
        return t ? t->gameObject()->GetComponent<Text>()->text() : "(none: " + path + ")";
    };
    // The opening: this phone (the room's creator) under "Player1", the guest under "Player2".
    Transform* vs = game->vsPanel->transform();
    ASSERT_TRUE(Until([&] { return game->vsPanel->activeSelf() && text(vs, "Player2/Name") == "Guest"; }));
    EXPECT_EQ(text(vs, "Player1/Name"), "Host");
    EXPECT_EQ(text(vs, "Player1/Level/Value"), "Lv.3");
    EXPECT_EQ(text(vs, "Player2/Level/Value"), "Lv.7");
    StepSeconds(0.5f);
    for (const char* box : {"Player1/Icon", "Player2/Icon"})
        EXPECT_NEAR(vs->Find(box)->localPosition().x, 0.0f, 0.01f) << box;
    // The first turn brings the top bar down; each side's experience is measured against its own
    // next level: ours as the lobby has it, the guest's from its level.
    ASSERT_TRUE(Until([this] { return game->gameInfo->activeSelf(); }));
    StepSeconds(0.5f);
    EXPECT_FALSE(game->vsPanel->activeSelf());
    EXPECT_NEAR(game->topInfo->localPosition().y, MultiPlayerManage::kTopInfoShownY, 0.01f);
    const struct {
        const char* side;
        const char* name;
        const char* level;
        const char* coins;
        float exp;
    } sides[] = {
        {"PlayerServer", "Host", "Lv.3", "900", 50.0f / 200.0f},
        {"PlayerClient", "Guest", "Lv.7", "1234", 30.0f / static_cast<float>(Utils::GetNextLevelExp(7))}};
    for (const auto& s : sides) {
        Transform* icon = game->topInfo->Find(std::string(s.side) + "/Icon");
        ASSERT_TRUE(icon) << s.side;
        EXPECT_EQ(text(icon, "Name"), s.name) << s.side;
        EXPECT_EQ(text(icon, "Level"), s.level) << s.side;
        EXPECT_EQ(text(icon, "Coins/CoinsValue"), s.coins) << s.side;
        EXPECT_NEAR(icon->Find("Exp/ExpValue")->gameObject()->GetComponent<Image>()->fillAmount(), s.exp,
                    1e-4f)
            << s.side;
    }
}

TEST_F(LanSceneTest, LostPeerShowsTheTimeOutPanel) {
    // The scripted phone answers nothing: the fourth silent tick, about eight seconds on.
    StepSeconds(7.0f);
    EXPECT_FALSE(game->timeOutPanel->activeSelf());
    StepSeconds(1.5f);
    EXPECT_TRUE(game->timeOutPanel->activeSelf());
}

TEST_F(LanSceneTest, OtherPlayerLeavingShowsTheTimeOutPanelAtOnce) {
    StepSeconds(1.0f);
    ASSERT_TRUE(peer.Send(R"({"id":17,"x":null,"y":null,"z":null}|)"));
    EXPECT_TRUE(Until([this] { return game->timeOutPanel->activeSelf(); }, 100));
}

// Before the first turn the match shows whatever looks an earlier game left in the shared
// materials; a run that begins with the match shows the first items, not bare white materials.
using LanOpeningLooksTest = LanGameFixture;

TEST_F(LanOpeningLooksTest, TheLaneBeforeTheFirstTurn) {
    const std::shared_ptr<Texture2D> earlier = Resources::Load<Texture2D>("Textures/LaneTexture/dl_5");
    ASSERT_TRUE(earlier);
    for (const bool earlierGame : {false, true}) {
        SharedLaneMaterial()->SetMainTexture(earlierGame ? earlier : nullptr);
        SharedBallMaterial()->SetTexture(EquipmentLooks::kTextureSlot, nullptr);
        StartOutsideLobby();
        Load("LanPvP");
        StepSeconds(1.0f);  // the opening's camera move: no turn yet
        const auto expected = earlierGame ? earlier : Resources::Load<Texture2D>("Textures/LaneTexture/dl_1");
        EXPECT_EQ(SharedLaneMaterial()->mainTexture(), expected) << "earlier game: " << earlierGame;
        if (!earlierGame) {
            EXPECT_TRUE(SharedBallMaterial()->GetTexture(EquipmentLooks::kTextureSlot));
        }
    }
}

}  // namespace
