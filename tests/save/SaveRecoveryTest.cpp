/*
 * Exercises how GameData keeps a backup and recovers when its save file is damaged or unreadable.
 * The recovery tests prepare the files on disk, call Restart so the store loads them as a new run
 * would, then change a value, save, and compare what is left behind. Damage is repaired entry by
 * entry from the backup, whereas a file that cannot be read at all blocks saving for that run. The
 * DurableFile fault hook is shared state and must be cleared after use.
 */
#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "save/GameData.h"
#include "tests/save/SaveFixture.h"

namespace {
class SaveRecoveryTest : public SaveFixture {
protected:
    std::string backup() const { return path() + ".bak"; }
    // A complete player record in which only the coins vary, so the coin count tells which file a
    // loaded profile came from.
    static std::string Profile(int coins) {
        return Entry(
            "Player", "PLAYER",
            "{\"playerName\":\"Ann\",\"playerFBId\":\"\",\"playerIcon\":null,\"playerLv\":3,\"playerExp\":0,"
            "\"playerJewel\":0,\"playerCoins\":" +
                std::to_string(coins) +
                ",\"playerBallIndex\":0,\"playerLaneIndex\":0,\"playerPinIndex\":0,"
                "\"playerFacebookStatus\":0,\"playerChampionshipLevel\":1}");
    }
};

TEST_F(SaveRecoveryTest, EachSaveKeepsThePreviousOneAsTheBackup) {
    GameData::SetInt("CHECKIN", 1);
    GameData::Save(false);
    EXPECT_FALSE(std::filesystem::exists(backup()));  // nothing to keep yet
    GameData::SetInt("CHECKIN", 2);
    GameData::Save(false);
    EXPECT_EQ(ReadFile(backup()), Entry("Int32", "CHECKIN", "1"));
    EXPECT_EQ(ReadSaveFile(), Entry("Int32", "CHECKIN", "2"));
    EXPECT_TRUE(DamagedCopies().empty());
}

// Small damage never costs the profile: what the file lost is taken from the backup, and the
// damaged file is kept aside before the next save replaces it.
TEST_F(SaveRecoveryTest, DamagedEntriesAreTakenFromTheBackup) {
    const std::string good = Profile(700) + Entry("Int32", "CHECKIN", "3");
    struct Case {
        const char* name;
        std::string damaged;
    };
    // Rows one and three still hold a whole CHECKIN entry. The cut falls inside the much longer
    // player record, so that row and the empty file lose CHECKIN as well and need both entries
    // from the backup.
    const Case cases[] = {
        {"unreadable record", Entry("Player", "PLAYER", "{\"playerName\":\"Ann\",\"playerCoins\":") +
                                  Entry("Int32", "CHECKIN", "3")},
        {"cut file", good.substr(0, good.size() / 2)},
        {"malformed entry", "Player _|_ PLAYER\n_|_\n" + Entry("Int32", "CHECKIN", "3")},
        {"emptied file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty folder so that copies set aside by an earlier row do not upset the
        // count of one below.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(backup(), std::ios::binary) << good;
        WriteSaveFile(c.damaged);
        log.clear();
        Restart();
        auto p = GameData::Get<Player>("PLAYER", nullptr);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->playerCoins, 700);
        EXPECT_EQ(GameData::GetInt("CHECKIN", 0), 3);
        EXPECT_TRUE(Logged("PLAYER is taken from the backup " + backup()));

        p->playerCoins = 800;
        GameData::Set("PLAYER", p);
        GameData::Save(false);
        const auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadFile(copies[0]), c.damaged);
        EXPECT_TRUE(Logged("it is kept as " + copies[0]));
        EXPECT_EQ(ReadFile(backup()), good);  // the damaged file never becomes the backup
        // A second restart shows that 800 reached the disk; the backup still says 700.
        Restart();
        EXPECT_EQ(GameData::Get<Player>("PLAYER", nullptr)->playerCoins, 800);
    }
}

// A file that exists but cannot be read is no first run: it is never written over, nor does
// opening it hold up the start.
TEST_F(SaveRecoveryTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<bool()> untouched;
    };
    const std::string saved = Profile(900);
    // The returned function runs after injected has ended, so it holds its values by copy. It
    // writes a sound file first and then makes only reads of the save path fail with the given
    // error; other steps and files get 0.
    auto injected = [this, saved](int error) {
        return [this, saved, error] {
            WriteSaveFile(saved);
            DurableFile::SetFaultHook([this, error](DurableFile::Step step, const std::string& p) {
                return step == DurableFile::Step::Read && p == path() ? error : 0;
            });
        };
    };
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would
    // hang this test.
    const Case cases[] = {
        {"FIFO", [this] { ::mkfifo(path().c_str(), 0600); },
         [this] { return std::filesystem::is_fifo(path()); }},
        {"directory", [this] { std::filesystem::create_directory(path()); },
         [this] { return std::filesystem::is_directory(path()); }},
        {"permission denied", injected(EACCES), [&] { return ReadSaveFile() == saved; }},
        {"I/O error", injected(EIO), [&] { return ReadSaveFile() == saved; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(path());
        c.make();
        log.clear();
        Restart();
        EXPECT_TRUE(GameData::isLoaded());
        EXPECT_TRUE(Logged("cannot be read"));
        GameData::SetInt("CHECKIN", 1);
        GameData::Save(false);
        // The next row must start without the fault. ReadSaveFile opens the file through its own
        // stream, so untouched() does not depend on the hook.
        DurableFile::SetFaultHook({});
        EXPECT_TRUE(GameData::lastSaveFailed());
        EXPECT_TRUE(Logged("not saved"));
        EXPECT_TRUE(c.untouched());
        EXPECT_EQ(GameData::GetInt("CHECKIN", 0), 1);  // the run plays on in memory
    }
}
}  // namespace
