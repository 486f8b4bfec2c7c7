/*
 * Feeds LAN protocol text to the parser and checks what each message changes. MessageStream turns
 * raw bytes into whole messages ending in a bar, and ProcessSyncMsg reads their JSON bodies and
 * applies them. Match data collects in MatchHandover, which takes it in only after Open and is
 * emptied by Take. Other effects show in the play type, GlobalVariable and the StartLocalGame
 * event. The last test sends a profile over a real socket, where the result waits for Loom::Drain
 * on the main thread.
 */
#include <gtest/gtest.h>

#include "core/EventsManage.h"
#include "core/Player.h"
#include "lan/MessageStream.h"
#include "tests/lan/LanFixture.h"

namespace {

class DispatchTest : public LanFixture {
protected:
    void SetUp() override {
        LanFixture::SetUp();
        EventsManage::GetInstance()->AttachEvent(EventsKey::StartLocalGame, &Record);
        // The list is static and outlives a test, so it starts empty here.
        raised().clear();
    }
    void TearDown() override {
        // Detaching must name the same function that was attached, and comes before the base class
        // tears down.
        EventsManage::GetInstance()->DetachEvent(EventsKey::StartLocalGame, &Record);
        LanFixture::TearDown();
    }
    // Record is a plain static callback without a fixture object, so the list it fills has to be
    // static too.
    static std::vector<std::string>& raised() {
        static std::vector<std::string> r;
        return r;
    }
    static void Record(const EventData& d) { raised().push_back(EventsManage::Text(d)); }
};

TEST_F(DispatchTest, StreamKeepsTheTailOfEveryRead) {
    // The name lies outside ASCII, so small steps also cut inside a UTF-8 character.
    const std::string a = R"({"id":12,"x":"{\"userName\":\"王小明\"}","y":null,"z":null}|)";
    const std::string b = R"({"id":-1,"x":null,"y":null,"z":null}|)";
    const std::string wire = a + b;
    // Every cut point, a byte at a time, and all at once give the same messages.
    for (size_t step : {size_t{1}, size_t{2}, size_t{7}, size_t{1024}, wire.size()}) {
        MessageStream stream;
        std::string out;
        // The last slice is clamped to what is left: the text is 100 bytes long, so a step of 7
        // ends with a slice of 2.
        for (size_t i = 0; i < wire.size(); i += step)
            out += stream.Feed(wire.data() + i, std::min(step, wire.size() - i));
        EXPECT_EQ(out, a + b) << step;
        EXPECT_EQ(stream.Pending(), 0u);
    }
    MessageStream stream;
    // One byte over the limit with no bar. The stream must raise its overflow flag and let the
    // buffer go instead of holding on to it.
    const std::string noBar(MessageStream::kMaxMessage + 1, 'x');
    EXPECT_EQ(stream.Feed(noBar.data(), noBar.size()), "");
    EXPECT_TRUE(stream.Overflowed());
    EXPECT_EQ(stream.Pending(), 0u);
}

TEST_F(DispatchTest, BadInputEndsOrDropsButNeverReachesTheMatch) {
    // Without Open the handover would stay empty whatever was parsed, and the checks below would
    // prove nothing.
    MatchHandover::GetInstance().Open();
    // Message 7 leaves the role None alone, so a real role is needed to show that a bad player
    // number does not change it.
    Mgr().SetPlayType(PlayType::Guest);
    struct {
        std::string text;
        bool readable;  // false: the stream is given up there
    } cases[] = {
        {"garbage|", false},
        {"\xFF\xFE{|", false},
        {"{\"id\":\"6\",\"x\":\"1\",\"y\":\"1\",\"z\":null}|", false},  // id as text
        {"[1,2,3]|", false},                                            // not an object
        {"{\"id\":6,\"x\":5,\"y\":\"1\",\"z\":null}|", false},          // argument not text
        {"{\"id\":6,\"x\":\"\xC3\",\"y\":\"1\",\"z\":null}|", false},   // invalid UTF-8
        {"{\"id\":6,\"x\":\"four\",\"y\":\"1\",\"z\":null}|", false},   // number that does not parse
        {"{\"id\":14,\"x\":\"nan\",\"y\":null,\"z\":null}|", false},
        {"{\"id\":16,\"x\":\"[1,\",\"y\":null,\"z\":null}|", false},
        {"{\"id\":12,\"x\":\"{}\",\"y\":null,\"z\":null}|", false},  // a profile without numbers
        {"{\"id\":99,\"x\":null,\"y\":null,\"z\":null}|", true},     // unknown id: no effect
        {"{\"id\":6,\"x\":\"11\",\"y\":\"1\",\"z\":null}|", true},   // score outside 0-10
        {"{\"id\":6,\"x\":\"-1\",\"y\":\"2\",\"z\":null}|", true},
        {"{\"id\":6,\"x\":\"3\",\"y\":\"0\",\"z\":null}|", true},  // player other than 1, 2
        {"{\"id\":7,\"x\":\"3\",\"y\":null,\"z\":null}|", true},
        {"{\"id\":11,\"x\":\"-2147483648\",\"y\":null,\"z\":null}|", true},
        {"{\"id\":15,\"x\":\"10\",\"y\":null,\"z\":null}|", true},  // pin outside 0-9
        {"{\"id\":16,\"x\":\"[1,10]\",\"y\":null,\"z\":null}|", true},
        {"{\"id\":2147483647,\"x\":\"x\"}||||", true},
        {"||", true},
    };
    for (const auto& c : cases) {
        // A body that cannot be parsed returns false. A well-formed one with an unknown id or a
        // value out of range returns true and is ignored, and so are the empty bodies in "||".
        EXPECT_EQ(Mgr().ProcessSyncMsg(c.text), c.readable) << c.text;
        const auto taken = MatchHandover::GetInstance().Take();
        // A list is taken whole or not at all: [1,10] has one valid pin, but the 10 makes the
        // entire array drop out.
        EXPECT_TRUE(taken.scores.empty() && taken.downBottles.empty() && !taken.bottleDownArray) << c.text;
        EXPECT_EQ(GlobalVariable::lanPlayerCurrnetIndex, 0) << c.text;
        EXPECT_EQ(Mgr().PlayType(), PlayType::Guest) << c.text;
    }
    // After a bad body nothing later in the same text is applied.
    EXPECT_FALSE(Mgr().ProcessSyncMsg("x|{\"id\":6,\"x\":\"4\",\"y\":\"1\",\"z\":null}|"));
    // The message after the bar is valid by itself, 4 pins for player 1, so an empty list shows
    // that parsing stopped at the x.
    EXPECT_TRUE(MatchHandover::GetInstance().Take().scores.empty());
}

TEST_F(DispatchTest, EffectsOfAWholeTurn) {
    auto& handover = MatchHandover::GetInstance();
    const std::string turn =
        R"({"id":13,"x":"True","y":null,"z":null}|{"id":14,"x":"0.05","y":null,"z":null}|)"
        R"({"id":15,"x":"3","y":null,"z":null}|{"id":15,"x":"0","y":null,"z":null}|)"
        R"({"id":16,"x":"[3,0]","y":null,"z":null}|{"id":6,"x":"2","y":"1","z":null}|)";
    // Before the match scene exists nothing reaches a controller.
    EXPECT_TRUE(Mgr().ProcessSyncMsg(turn));
    handover.Open();
    // The turn sent before Open is not kept for later; it has to be sent again to count.
    const auto none = handover.Take();
    EXPECT_FALSE(none.isShoot);
    EXPECT_TRUE(none.scores.empty());

    EXPECT_TRUE(Mgr().ProcessSyncMsg(turn + R"({"id":7,"x":"2","y":null,"z":null}|)"));
    const auto t = handover.Take();
    EXPECT_TRUE(t.isShoot);
    // value_or turns a missing value into a failed comparison instead of a read of an empty
    // optional.
    EXPECT_FLOAT_EQ(t.acex.value_or(0), 0.05f);
    // Two messages with id 15 add one pin each, in order of arrival, while the array below comes
    // whole from one message with id 16.
    EXPECT_EQ(t.downBottles, (std::vector<int>{3, 0}));
    EXPECT_EQ(t.bottleDownArray, (std::vector<int>{3, 0}));
    ASSERT_EQ(t.scores.size(), 1u);
    EXPECT_EQ(t.scores[0].playerIndex, 1);
    EXPECT_EQ(t.scores[0].pins, 2);
    EXPECT_EQ(GlobalVariable::lanPlayerCurrnetIndex, 2);
    EXPECT_EQ(Mgr().PlayType(), PlayType::None) << "message 7 leaves the role None alone";
    // With a role set, message 7 also assigns sides: player 1 makes this phone the guest and
    // player 2 makes it the host.
    Mgr().SetPlayType(PlayType::Host);
    EXPECT_TRUE(Mgr().ProcessSyncMsg(R"({"id":7,"x":"1","y":null,"z":null}|)"));
    EXPECT_EQ(Mgr().PlayType(), PlayType::Guest);
    EXPECT_TRUE(Mgr().ProcessSyncMsg(R"({"id":7,"x":"2","y":null,"z":null}|)"));
    EXPECT_EQ(Mgr().PlayType(), PlayType::Host);
    EXPECT_TRUE(Mgr().ProcessSyncMsg(R"({"id":17,"x":null,"y":null,"z":null}|)"));
    EXPECT_TRUE(handover.Take().isTimeOut);
}

TEST_F(DispatchTest, StartMessageByRole) {
    const std::string start = R"({"id":0,"x":null,"y":null,"z":null}|)";
    // A score placed behind the start message shows whether dispatch goes on: a host stops at the
    // start message, while a phone without a role becomes the guest and reads on.
    const std::string score = R"({"id":6,"x":"4","y":"2","z":null}|)";
    MatchHandover::GetInstance().Open();
    Mgr().SetPlayType(PlayType::Host);
    EXPECT_TRUE(Mgr().ProcessSyncMsg(start + score));
    EXPECT_EQ(raised(), std::vector<std::string>{"Host"});
    EXPECT_TRUE(MatchHandover::GetInstance().Take().scores.empty())
        << "the rest of the text is not dispatched";
    Mgr().SetPlayType(PlayType::None);
    EXPECT_TRUE(Mgr().ProcessSyncMsg(start + score));
    // The list was not cleared in between, so it holds the events of both halves.
    EXPECT_EQ(raised(), (std::vector<std::string>{"Host", "Guest"}));
    EXPECT_EQ(Mgr().PlayType(), PlayType::Guest);
    EXPECT_EQ(MatchHandover::GetInstance().Take().scores.size(), 1u);
}

TEST_F(DispatchTest, ProfileReachesTheMainThreadAndTheGuestAnswers) {
    GlobalVariable::currentPlayer = std::make_shared<Player>("Me", "", nullptr, 3, 10, 0, 50, 1, 1, 1, 0, 0);
    ScriptedPeer peer;
    HostWithPeer(peer);
    Mgr().SetPlayType(PlayType::Guest);
    // The answer is expected before Drain has run, so it cannot wait for work on the main thread;
    // the own profile must be refreshed before the peer sends.
    Mgr().RefreshOwnProfile();
    ASSERT_TRUE(
        peer.Send(R"({"id":12,"x":"{\"userName\":\"Ann\\u007cB\",\"userLevel\":\"4\",\"userExp\":\"9\",)"
                  R"(\"userCoins\":\"77\",\"userFbId\":\"fb1\",\"userBallIndex\":\"5\",)"
                  R"(\"userPinIndex\":\"40\",\"userLaneIndex\":\"19\"}","y":null,"z":null}|)"));
    const std::string answer = peer.ReadUntil([](const std::string& s) { return s.find('|') != s.npos; });
    // The quotes are still escaped because the answer is compared as raw text, with the profile
    // nested as a string.
    EXPECT_NE(answer.find(R"(\"userName\":\"Me\")"), std::string::npos) << answer;
    EXPECT_EQ(GlobalVariable::battlePlayer, nullptr) << "the socket thread never writes it";
    Loom::Drain();
    ASSERT_NE(GlobalVariable::battlePlayer, nullptr);
    EXPECT_EQ(GlobalVariable::battlePlayer->playerName, "Ann|B");
    EXPECT_EQ(GlobalVariable::battlePlayer->playerLv, 4);
    EXPECT_EQ(GlobalVariable::battlePlayer->playerFBId, "fb1");
    EXPECT_EQ(GlobalVariable::battlePlayer->playerBallIndex, 5);
    // Pin index 40 falls back to 0 without spoiling the rest: ball 5 and lane 19 are kept.
    EXPECT_EQ(GlobalVariable::battlePlayer->playerPinIndex, 0) << "an index outside the catalogue";
    EXPECT_EQ(GlobalVariable::battlePlayer->playerLaneIndex, 19);
}

}  // namespace
