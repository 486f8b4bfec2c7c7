/*
 * Tests the key-value store behind the save file: the exact text written for each type, the values
 * read back, and what survives damaged files and failed writes. Values go in through the typed
 * setters, Save turns the table into text, and Restart makes the store read that text again. The
 * fixture supplies the file helpers and the captured log. The store is static, so tests that loop
 * over cases begin each one with Init or Restart to keep the previous case out.
 */
#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <functional>

#include "engine/platform/DurableFile.h"
#include "save/BallModel.h"
#include "save/GameData.h"
#include "save/PinModel.h"
#include "tests/save/SaveFixture.h"

namespace {
class GameDataTest : public SaveFixture {};

// The keys are added as 2, 10, 1, which is neither numeric nor alphabetical order. A container
// that sorts its keys would therefore be caught by the tests that compare the order.
auto MakeRewards() {
    auto rewards = std::make_shared<BattlePassRewardList>();
    rewards->Add("2", BattlePassReward(2, 1));
    rewards->Add("10", BattlePassReward(10, 2));
    rewards->Add("1", BattlePassReward(1, 2));
    return rewards;
}
}  // namespace

TEST_F(GameDataTest, WritesEachTypeInTheFileFormat) {
    // The setter is kept as a function so that it runs inside the loop, after Init, and not while
    // the table of cases is built.
    struct Case {
        std::function<void()> set;
        std::string file;
    };
    // The numbers sit at awkward places. The smallest Int32 is written as -2147483647 - 1 because
    // 2147483648 does not fit an int. -9007199254740993 is one past the range in which a double
    // holds every integer, so a detour through double would change it.
    const Case cases[] = {
        {[] { GameData::SetBool("MUSIC", true); }, "Boolean _|_ MUSIC _|_ True\n_|_\n"},
        {[] { GameData::SetBool("SOUND", false); }, "Boolean _|_ SOUND _|_ False\n_|_\n"},
        {[] { GameData::SetInt("CHECKIN", -2147483647 - 1); }, "Int32 _|_ CHECKIN _|_ -2147483648\n_|_\n"},
        {[] { GameData::Set("BIG", int64_t{-9007199254740993}); },
         "Int64 _|_ BIG _|_ -9007199254740993\n_|_\n"},
        {[] { GameData::SetFloat("PAYPRICE", 2.99f); }, "Single _|_ PAYPRICE _|_ 2.99\n_|_\n"},
        {[] { GameData::Set("D", 0.1); }, "Double _|_ D _|_ 0.1\n_|_\n"},
        {[] { GameData::SetString("S", "Grüße, \"x\""); }, "String _|_ S _|_ Grüße, \"x\"\n_|_\n"},
        {[] { GameData::Set("BALL3", std::make_shared<BallModel>(1)); },
         "BallModel _|_ BALL3 _|_ {\"status\":1}\n_|_\n"},
        {[] { GameData::Set("BATTLEPASS", std::make_shared<BattlePass>(true, 12, 30)); },
         "BattlePass _|_ BATTLEPASS _|_ {\"passStatus\":true,\"passLevel\":12,\"passExp\":30}\n_|_\n"},
        {[] {
             // The record's members must appear in the file in this fixed order, and the missing
             // picture is written as null instead of being left out.
             GameData::Set("PLAYER",
                           std::make_shared<Player>("Ann", "42", nullptr, 3, 10, 5, 700, 2, 1, 4, 1, 2));
         },
         "Player _|_ PLAYER _|_ "
         "{\"playerName\":\"Ann\",\"playerFBId\":\"42\",\"playerIcon\":null,\"playerLv\":3,"
         "\"playerExp\":10,\"playerJewel\":5,\"playerCoins\":700,\"playerBallIndex\":2,\"playerLaneIndex\":1,"
         "\"playerPinIndex\":4,\"playerFacebookStatus\":1,\"playerChampionshipLevel\":2}\n_|_\n"},
        {[] { GameData::Set("BATTLE_PASS_REWARD", MakeRewards()); },
         "Dictionary`2 _|_ BATTLE_PASS_REWARD _|_ {\"2\":{\"rewardIndex\":2,\"rewardStatus\":1},"
         "\"10\":{\"rewardIndex\":10,\"rewardStatus\":2},\"1\":{\"rewardIndex\":1,\"rewardStatus\":2}}\n_|_"
         "\n"},
    };
    for (const Case& c : cases) {
        // Empties the table, so the file holds this case's entry and nothing from the one before.
        GameData::Init(folder);
        c.set();
        // The setter has just changed the table, so an unforced save is enough to write the file.
        GameData::Save(false);
        EXPECT_EQ(ReadSaveFile(), c.file);
    }
    // The music example is exactly 31 bytes.
    EXPECT_EQ(std::string(cases[0].file).size(), 31u);
}

TEST_F(GameDataTest, ValuesComeBackAfterARestart) {
    const int32_t ints[] = {0, 1, -1, INT32_MAX, INT32_MIN};
    // Covers both zeros, values without an exact binary form, the smallest positive float and the
    // largest one.
    const float floats[] = {0.0f, -0.0f, 0.1f, 2.99f, 1e-45f, 3.4028235e38f, -123.456f};
    for (size_t i = 0; i < std::size(ints); ++i) GameData::SetInt("I" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) GameData::SetFloat("F" + std::to_string(i), floats[i]);
    // The smallest 64-bit number has no positive counterpart, so a reader that parsed the digits
    // first and then negated them would overflow.
    GameData::Set("L", int64_t{INT64_MIN});
    GameData::Set("D", 1.0 / 3.0);
    GameData::SetBool("B", false);
    GameData::SetString("S", "");
    GameData::SetString("U", "日本語 ✓ \t tab");
    // The name holds a quote, which the record's text must escape, and a bar, which is harmless
    // because it is not the whole separator.
    GameData::Set("PLAYER",
                  std::make_shared<Player>("Zoë \"Z\" | x", "", nullptr, 1, 2, 3, 4, 5, 6, 7, 1, 1));
    GameData::Set("BATTLE_PASS_REWARD", MakeRewards());
    GameData::Save(false);

    Restart();
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(GameData::GetInt("I" + std::to_string(i), 99), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        float back = GameData::GetFloat("F" + std::to_string(i), 99);
        EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0) << i;  // bit for bit, sign of zero included
    }
    EXPECT_EQ(GameData::GetInt64("L", 0), INT64_MIN);
    EXPECT_EQ(GameData::GetDouble("D", 0), 1.0 / 3.0);
    EXPECT_FALSE(GameData::GetBool("B", true));
    // An empty string is a stored value like any other, so the default must not take its place.
    EXPECT_EQ(GameData::GetString("S", "default"), "");
    EXPECT_EQ(GameData::GetString("U", ""), "日本語 ✓ \t tab");

    auto player = GameData::Get<Player>("PLAYER", nullptr);
    // The checks below dereference the record, so the test ends here if it did not come back.
    ASSERT_TRUE(player);
    EXPECT_EQ(player->playerName, "Zoë \"Z\" | x");
    EXPECT_EQ(player->playerPinIndex, 7);
    EXPECT_EQ(GameData::Get<Player>("PLAYER", nullptr), player);  // the same object, read once

    auto rewards = GameData::Get<BattlePassRewardList>("BATTLE_PASS_REWARD", nullptr);
    ASSERT_TRUE(rewards);
    std::vector<std::string> order;
    for (const auto& [key, reward] : *rewards)
        order.push_back(key + ":" + std::to_string(reward.rewardStatus));
    EXPECT_EQ(order, (std::vector<std::string>{"2:1", "10:2", "1:2"}));  // the order they were added
}

// A getter of the wrong type returns its default even where a conversion would be easy, such as
// 5.0 to 5 or "5" to 5. Code that changes the type of a key therefore loses the old value instead
// of reading a converted one.
TEST_F(GameDataTest, TypedGettersNeverConvert) {
    GameData::SetFloat("F", 5.0f);
    GameData::SetInt("I", 5);
    GameData::SetString("S", "5");
    GameData::Set("BALL0", std::make_shared<BallModel>(1));
    EXPECT_EQ(GameData::GetInt("F", -7), -7);
    EXPECT_EQ(GameData::GetFloat("I", -7.0f), -7.0f);
    EXPECT_EQ(GameData::GetInt("S", -7), -7);
    // Converting 5 would give true, so the default here is false to tell the two apart.
    EXPECT_FALSE(GameData::GetBool("I", false));
    EXPECT_EQ(GameData::GetString("I", "d"), "d");
    // Records are held to their own type too: a ball is not handed out as a pin.
    EXPECT_EQ(GameData::Get<PinModel>("BALL0", nullptr), nullptr);
    EXPECT_EQ(GameData::Get<BallModel>("I", nullptr), nullptr);
    EXPECT_TRUE(Logged("GetObj Error:"));
}

TEST_F(GameDataTest, SavesOnlyAfterAChangeUnlessForced) {
    // Nothing has changed yet, so an unforced save does not even create the file.
    GameData::Save(false);
    EXPECT_FALSE(std::filesystem::exists(path()));
    GameData::Save(true);
    EXPECT_TRUE(std::filesystem::exists(path()));
    // A forced save of an empty table writes an empty file.
    EXPECT_EQ(ReadSaveFile(), "");
    // Reading a record from its text is no change.
    WriteSaveFile(Entry("BallModel", "BALL1", "{\"status\":1}"));
    Restart();
    // The first Get turns the stored text into an object. That must not mark the store as changed,
    // or merely looking at a record would cause a save.
    ASSERT_TRUE(GameData::Get<BallModel>("BALL1", nullptr));
    EXPECT_FALSE(GameData::hasChanged());
}

TEST_F(GameDataTest, RecordsNotYetReadKeepTheirTypeName) {
    // One record is good and is not asked for in this test, the other cannot be parsed. Both must
    // go back to the file exactly as they came.
    const std::string file =
        Entry("BallModel", "BALL5", "{\"status\":1}") + Entry("Player", "PLAYER", "{broken");
    WriteSaveFile(file);
    Restart();
    // The failed read gives the default but leaves the text in the table, so the next save does
    // not wipe out a record that could not be understood.
    EXPECT_EQ(GameData::Get<Player>("PLAYER", nullptr), nullptr);
    GameData::Save(true);
    EXPECT_EQ(ReadSaveFile(), file);
}

TEST_F(GameDataTest, AStringHoldingTheSeparatorIsDroppedOnTheNextLoad) {
    // Strings are written without escaping the separator, so this entry splits into four fields:
    // String, NOTE, a and b. The loader wants three and drops it.
    GameData::SetString("NOTE", "a _|_ b");
    GameData::SetInt("CHECKIN", 3);
    GameData::Save(false);
    Restart();
    EXPECT_FALSE(GameData::HasKey("NOTE"));
    // The loss stays with that one entry, and its neighbour loads normally.
    EXPECT_EQ(GameData::GetInt("CHECKIN", 0), 3);
    EXPECT_TRUE(Logged("Deserialize() Error: String _|_ NOTE _|_ a _|_ b has 4 element(s)."));
}

// Every bad file keeps its good entries and loads without a crash.
TEST_F(GameDataTest, BadInputKeepsEveryGoodEntry) {
    // The two entries that every case must keep. "false" is in lower case, although the store
    // itself writes "False", so reading must accept both.
    const std::string good = Entry("Int32", "CHECKIN", "4") + Entry("Boolean", "MUSIC", "false");
    // An empty text in the last member means that the case asks for no log message.
    struct Case {
        const char* name;
        std::string text;
        std::string logged;
    };
    // The garbage is given with its length, 10, because it starts with a zero byte that would
    // otherwise end the string. In the two truncated cases the value 12 looks complete, but
    // without the closing separator its last digits could be missing, so the entry is dropped.
    const Case cases[] = {
        {"garbage", std::string("\x00\xff\x13garbage", 10) + "\n_|_\n" + good + "x _|_ y\n_|_\n",
         "has 2 element(s)"},
        {"truncated entry", good + "Int32 _|_ LOGINDAY _|_ 12", "cut off at the end of the file"},
        {"truncated separator", good + "Int32 _|_ LOGINDAY _|_ 12\n_|", "cut off"},
        {"unknown type name", good + Entry("Int33", "X", "5"), ""},
        {"Int32 with letters", good + Entry("Int32", "A", "12x"), "is not a valid Int32"},
        {"Int32 too large", good + Entry("Int32", "A", "2147483648"), "is not a valid Int32"},
        {"Int32 with plus", good + Entry("Int32", "A", "+1"), "is not a valid Int32"},
        {"empty number", good + Entry("Single", "A", ""), "is not a valid Single"},
        {"bad double", good + Entry("Double", "A", "1.5.2"), "is not a valid Double"},
        {"bad bool", good + Entry("Boolean", "A", "yes"), "is not a valid Boolean"},
        {"duplicate key", good + Entry("Int32", "CHECKIN", "6"),
         "same key has already been added. Key: CHECKIN"},
        {"invalid UTF-8", good + Entry("String", "\xc3\x28", "\xff\xfe\x80"), ""},
        {"empty pieces", "\n_|_\n\n_|_\n" + good + "\n_|_\n", ""},
        {"too many fields", good + "Int32 _|_ A _|_ 1 _|_ 2\n_|_\n", "has 4 element(s)"},
        {"no fields", good + "Int32\n_|_\n", "has 1 element(s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a message from an earlier one cannot satisfy the check below.
        log.clear();
        WriteSaveFile(c.text);
        Restart();
        // This also covers the duplicate key: the first entry, 4, wins over the later 6.
        EXPECT_EQ(GameData::GetInt("CHECKIN", -1), 4);
        // The default is true, so false proves that the entry was read from the file.
        EXPECT_FALSE(GameData::GetBool("MUSIC", true));
        EXPECT_FALSE(GameData::HasKey("LOGINDAY"));
        // Many cases use the key A for a number that must be refused, so it has to read as the
        // default.
        EXPECT_EQ(GameData::GetInt("A", -1), -1);
        EXPECT_EQ(GameData::GetInt("X", -1), -1);  // an unknown type is kept as text, never as a number
        if (!c.logged.empty()) {
            EXPECT_TRUE(Logged(c.logged));
        }
    }
}

TEST_F(GameDataTest, BrokenOrWrongShapeRecordsYieldTheDefault) {
    // Each text is a complete entry of the file, with its separators in place, whose record is
    // broken inside. Loading therefore succeeds, and the error appears when the record is asked
    // for.
    const char* texts[] = {
        "{\"status\":",             // cut off
        "[1]",                      // not an object
        "{\"status\":1} trailing",  // more after the object
        "\"\xff\"",                 // invalid UTF-8
        "",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        log.clear();
        WriteSaveFile(Entry("BallModel", "BALL1", text) + Entry("Int32", "CHECKIN", "4"));
        Restart();
        // The comparison below is by pointer, so the caller must get back this very object and not
        // a new record with default members.
        auto fallback = std::make_shared<BallModel>(7);
        EXPECT_EQ(GameData::Get<BallModel>("BALL1", fallback), fallback);
        EXPECT_EQ(GameData::GetInt("CHECKIN", 0), 4);
        EXPECT_TRUE(Logged("GetObj Error:"));
        // The text stays in the table and is written back as it was.
        GameData::Save(true);
        // Both entries return in their old order and with the same bytes, the broken one included.
        EXPECT_EQ(ReadSaveFile(), Entry("BallModel", "BALL1", text) + Entry("Int32", "CHECKIN", "4"));
    }
    // An entry of the reward map that is no record spoils the whole map, never half of it.
    WriteSaveFile(Entry("Dictionary`2", "R", "{\"1\":{\"rewardIndex\":1,\"rewardStatus\":1},\"2\":7}"));
    Restart();
    // The entry "2" holds a number where a record is expected, so the whole map is refused and the
    // good entry "1" is not handed out alone.
    EXPECT_EQ(GameData::Get<BattlePassRewardList>("R", nullptr), nullptr);
}

// A member of the wrong form costs that member alone: it takes its default, the rest is kept.
TEST_F(GameDataTest, AMemberOfTheWrongFormTakesItsDefaultAlone) {
    // None of these is an integer that fits 32 bits: 2147483648 is one above the largest and
    // -2147483649 one below the smallest. 4294967296 would wrap to 0, which is also the default,
    // so for that value the log check is what tells refusal from wrapping.
    for (const char* coins : {"1e3", "1.5", "\"100\"", "null", "true", "[5]", "{}", "4294967296",
                              "2147483648", "-2147483649", "99999999999999999999999"}) {
        SCOPED_TRACE(coins);
        log.clear();
        WriteSaveFile(
            Entry("Player", "PLAYER",
                  std::string("{\"playerName\":\"Ann\",\"playerLv\":null,\"playerExp\":12,\"playerCoins\":") +
                      coins + ",\"playerJewel\":9}"));
        Restart();
        auto p = GameData::Get<Player>("PLAYER", nullptr);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->playerCoins, 0);
        EXPECT_EQ(p->playerLv, 1);  // null is of the wrong form too; a profile starts at level 1
        // The members around the bad one keep their values, including playerJewel, which comes
        // after it in the text.
        EXPECT_EQ(std::tie(p->playerName, p->playerExp, p->playerJewel),
                  std::make_tuple(std::string("Ann"), 12, 9));
        EXPECT_TRUE(Logged("\"playerCoins\" is not a 32-bit integer"));
    }
    // Here the second reward is a record with one bad member, unlike the bare 7 in the test
    // before. The map is therefore kept, and only rewardIndex falls back to 0.
    WriteSaveFile(Entry(
        "Dictionary`2", "R",
        "{\"1\":{\"rewardIndex\":1,\"rewardStatus\":1},\"2\":{\"rewardIndex\":\"x\",\"rewardStatus\":2}}"));
    Restart();
    auto rewards = GameData::Get<BattlePassRewardList>("R", nullptr);
    ASSERT_TRUE(rewards);
    // Both rewards must be present before the lookups below dereference them.
    ASSERT_EQ(rewards->Count(), 2u);
    EXPECT_EQ(rewards->TryGetValue("2")->rewardIndex, 0);
    EXPECT_EQ(rewards->TryGetValue("2")->rewardStatus, 2);
}

// Puts one good entry at each end of a very large damaged file. Finding both shows that the loader
// got through everything in between.
TEST_F(GameDataTest, AHugeDamagedFileLoadsItsGoodEntries) {
    std::string text = Entry("Int32", "CHECKIN", "4");
    text += std::string(40 << 20, 'x');  // one 40 MB piece with no separator...
    text += " _|_ ";
    text += std::string(40 << 20, 'y');  // ...and a second field
    text += "\n_|_\n";
    // Such an entry is 18 bytes long and has two fields where three are needed, so a million of
    // them are a million errors.
    for (int i = 0; i < 1'000'000; ++i) text += "bad _|_ entry\n_|_\n";  // 18 MB of small bad entries
    text += Entry("Boolean", "MUSIC", "False");
    // Guards the test itself: two pieces of 40 MiB and 18,000,000 bytes of small entries make
    // about 97 MiB, just above this bound.
    ASSERT_GT(text.size(), size_t{95} << 20);
    WriteSaveFile(text);
    Restart();
    EXPECT_EQ(GameData::GetInt("CHECKIN", 0), 4);
    EXPECT_FALSE(GameData::GetBool("MUSIC", true));
    EXPECT_LT(log.size(), 100u);  // errors are counted, not logged one by one
    EXPECT_TRUE(Logged("more damaged entries were dropped"));
    // The large pieces are 40 MiB long, so a message that quotes a damaged entry has to shorten
    // it.
    for (const auto& m : log) EXPECT_LT(m.size(), 1000u);
}

// Follows the loaded flag through several starts. A missing file leaves it unset so that a later
// Load tries again, while a successful load makes further calls do nothing.
TEST_F(GameDataTest, LoadsOncePerRunAndRetriesAMissingFile) {
    GameData::Load();
    EXPECT_FALSE(GameData::isLoaded());
    WriteSaveFile(Entry("Int32", "CHECKIN", "4"));
    GameData::Load();
    EXPECT_TRUE(GameData::isLoaded());
    WriteSaveFile(Entry("Int32", "CHECKIN", "5"));
    // The file says 5 by now, but the store has already loaded, so this call must not read it
    // again.
    GameData::Load();
    EXPECT_EQ(GameData::GetInt("CHECKIN", 0), 4);

    // An empty file leaves the table as it was.
    GameData::Init(folder);
    // Set before the empty file is loaded, so that a load that cleared the table would be noticed.
    GameData::SetInt("KEEP", 1);
    WriteSaveFile("");
    GameData::Load();
    EXPECT_EQ(GameData::GetInt("KEEP", 0), 1);

    // A run that began without a file and has saved since never reads its own file back over what
    // it set after that save (a first run entered from a game scene kept losing its first-run flag).
    GameData::Init(folder);
    std::filesystem::remove(folder + "/GameData.txt");
    GameData::Load();
    GameData::SetInt("PLAYER_COINS", 10);
    GameData::Save(false);
    // Set after the save, so this value is in the table but not in the file.
    GameData::SetBool("FIRST_RUN", false);
    // Reading the file now would replace the table with one that has no FIRST_RUN, and the default
    // true checked below would come back.
    GameData::Load();
    EXPECT_FALSE(GameData::GetBool("FIRST_RUN", true));
}

// Checks that a save replaces the old file completely or leaves it untouched. Failures are caused
// in two ways, first through a hook that makes a chosen step report an error, then through a real
// limit of the system.
TEST_F(GameDataTest, ReplacesTheFileDurably) {
    const std::string old = Entry("Int32", "CHECKIN", "4");
    // Changes the 4 in the old file to 5, so an unforced save has something to write and the two
    // versions can be told apart.
    auto saveNew = [] {
        GameData::SetInt("CHECKIN", 5);
        GameData::Save(false);
    };

    // What an interrupted save left behind is cleared at load; the file is the owner's alone.
    WriteSaveFile(old);
    // Named like the temporary file of a save that was cut short, next to the real one. Loading
    // must remove it, or such leftovers would pile up in the folder.
    const std::string stale = path() + ".tmp-77-1";
    std::ofstream(stale) << "stale half-written data";
    Restart();
    EXPECT_FALSE(std::filesystem::exists(stale));
    saveNew();
    EXPECT_EQ(ReadSaveFile(), Entry("Int32", "CHECKIN", "5"));
    // Owner read and write alone, which is mode 0600.
    EXPECT_EQ(std::filesystem::status(path()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(GameData::lastSaveFailed());

    // A failed step keeps the old file and is logged as an error.
    for (auto step : {DurableFile::Step::Create, DurableFile::Step::Write, DurableFile::Step::Rename}) {
        log.clear();
        WriteSaveFile(old);
        Restart();
        // The hook returns an error number for the step under test and 0, meaning no fault, for
        // the others. ENOSPC is the error of a full disk.
        DurableFile::SetFaultHook(
            [step](DurableFile::Step s, const std::string&) { return s == step ? ENOSPC : 0; });
        saveNew();
        // Removed before the checks, because a hook left in place would also make the later saves
        // fail.
        DurableFile::SetFaultHook({});
        EXPECT_EQ(ReadSaveFile(), old);
        EXPECT_TRUE(Logged("could not save"));
        EXPECT_TRUE(Logged("the previous file is kept"));
        EXPECT_TRUE(GameData::lastSaveFailed());
    }

    // A write that fails halfway (the file-size limit stands in for a full disk) keeps the old file.
    log.clear();
    WriteSaveFile(old);
    Restart();
    // 1 MiB of data against a limit of 64 KiB, so the write starts normally and fails on the way.
    GameData::SetString("BIG", std::string(1 << 20, 'b'));
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Passing the size limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write returns an error that the store can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers the soft limit alone. A process without privileges could not raise the hard limit
    // again afterwards.
    small.rlim_cur = 64 << 10;
    setrlimit(RLIMIT_FSIZE, &small);
    saveNew();
    // Restored before the checks, since the limit applies to every file this process writes and
    // not just to the save file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ReadSaveFile(), old);
    // The message names the step that failed, which shows that it was the write and not the create
    // or the rename.
    EXPECT_TRUE(Logged("(write: "));

    // A missing data folder is created.
    std::filesystem::remove_all(folder);
    // Both the folder and the one inside it are gone, so the save has to create two levels before
    // it can write.
    GameData::Init(folder + "/deeper");
    saveNew();
    EXPECT_TRUE(std::filesystem::exists(folder + "/deeper/GameData.txt"));
}
