/*
 * Starts the built bowling program as a child process and judges it from outside, by its exit
 * status, its captured output and the files it leaves in the data folder. A test hands a script to
 * Run, which writes it to disk, waits for the program to end and refills out and err, so text from
 * an earlier run in the same test is gone. The data folder stays until the test ends, which is how
 * a second run can act as a restart. Expected lines are then looked for in out with Printed, or in
 * saved files with Read.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// The real program, headless, driven by a script in a data folder of its own.
class ScriptApp : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of one another's
        // folders. Tests within one process share the path, so the clearing in SetUp and TearDown
        // is what separates them.
        dir = fs::temp_directory_path() / ("pinfall-script-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Gives the program's exit code, or -1 when the shell did not exit normally. The call blocks
    // until the program has ended, so its output files are complete when they are read.
    int Run(const std::string& script, const std::string& extra = "") {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the program opens the script.
        std::ofstream(dir / "tour.txt") << script;
        const std::string cmd = std::string(PINFALL_BINARY_DIR) + "/bowling --headless --data-dir " +
                                (dir / "data").string() + " --script " + (dir / "tour.txt").string() + " " +
                                extra + " >" + (dir / "out.txt").string() + " 2>" +
                                (dir / "err.txt").string();
        const int status = std::system(cmd.c_str());
        out = Read(dir / "out.txt");
        err = Read(dir / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A file that cannot be opened reads as an empty string, so a check that some text is absent
    // also passes when there was no output at all.
    static std::string Read(const fs::path& p) {
        // Binary mode keeps line ends as they were written; the log check below looks for "\r\n".
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Matches whole lines. The newline put before out lets its first line match too, and the one
    // after the text stops prefixes: "ui Canvas/Lobby/Modes/Personal" does not match the line that
    // goes on with " button".
    bool Printed(const std::string& line) const {
        return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
    }

    fs::path dir;
    std::string out, err;
};

TEST_F(ScriptApp, TapsThroughTheScreensAndDumpsWhatIsShown) {
    // The tap after quit names nothing that exists and would end the run with status 3, so status
    // 0 also shows that quit stops the script there.
    ASSERT_EQ(Run("# past the splash, the first check-in and the battle-pass offer, then the settings\n"
                  "tap Splash/Play\n"
                  "wait 0.5\n"
                  "dump\n"
                  "wait 1\n"
                  "tap CheckInShow/Close\n"
                  "wait 1.5\n"
                  "tap BattlePassPreview/Close\n"
                  "wait 0.5\n"
                  "tap setting\n"
                  "wait 0.5\n"
                  "dump\n"
                  "quit\n"
                  "tap never/reached\n",
                  "--host demo"),
              0)
        << err;
    EXPECT_TRUE(Printed("ui Canvas/Lobby/Modes/Personal button")) << out;
    EXPECT_TRUE(Printed("ui Canvas/Lobby/Modes/Personal/Text \"Single Player\"")) << out;
    EXPECT_TRUE(Printed("ui Canvas/Lobby/PlayerInfo/Level \"Lv.1\"")) << out;
    EXPECT_TRUE(Printed("ui Canvas/Dialogs/Setting/Close button")) << out;
    EXPECT_TRUE(Printed("ui Canvas/Dialogs/Setting/Music/Switch/Bg button")) << out;
    // Under the open dialog the lobby's buttons are there, but a tap does not reach them.
    EXPECT_EQ(out.rfind("ui Canvas/Lobby/Modes/Personal button"),
              out.find("ui Canvas/Lobby/Modes/Personal button"));
    EXPECT_TRUE(Printed("ui Canvas/Lobby/Modes/Personal")) << out;
    // The run's log is in the data folder, with every call the demo host received.
    EXPECT_NE(Read(dir / "data" / "log.txt").find("DemoHost: hideBanner()\r\n"), std::string::npos);
}

TEST_F(ScriptApp, ANewPlayerCollectsBuysTriesAndSwitchesMusicOffByTapsAloneWithTheDemoHost) {
    ASSERT_EQ(Run("tap Splash/Play\n"
                  "wait 1.5\n"
                  "tap CheckInShow/checkIn\n"
                  "wait 3.5\n"
                  "tap BattlePassPreview/Buy\n"
                  "wait 0.3\n"
                  "tap DemoHost/Payment/Box/Buy\n"
                  "wait 1\n"
                  "tap BattlePass/List/Viewport/Content/Item/Get\n"
                  "wait 0.5\n"
                  "tap Reward/Bg/Close\n"
                  "tap BattlePass/Close\n"
                  "wait 180\n"
                  "tap Lobby/Side/FreeReward\n"
                  "wait 3.5\n"
                  "tap Lobby/Side/Shop\n"
                  "wait 0.5\n"
                  "tap BallPage/Viewport/Content/Item1/GetBall/Get\n"
                  "tap Tabs/Lanes\n"
                  "wait 0.3\n"
                  "tap LanePage/Viewport/Content/Item2/GetLane/Trial\n"
                  "wait 3.5\n"
                  "dump\n"
                  "tap Shop/Close\n"
                  "tap setting\n"
                  "wait 0.5\n"
                  "tap Setting/Music/Switch/Bg\n"
                  "wait 0.3\n"
                  "dump\n"
                  "quit\n",
                  "--host demo --today 2027-03-01"),
              0)
        << err;
    // 200 from the check-in, 130 from the pass's first level and 500 free coins, less 800 for a ball.
    EXPECT_TRUE(Printed("ui Canvas/Lobby/PlayerInfo/CoinsSlot/Coins \"30\"")) << out;
    // The label shows that the lane page was on screen in the dump. Without it, the missing button
    // line below could just mean that the page was not shown.
    EXPECT_TRUE(Printed("ui Canvas/Shop/LanePage/Viewport/Content/Item2/GetLane/Trial/Text \"Trial\""))
        << out;
    EXPECT_FALSE(Printed("ui Canvas/Shop/LanePage/Viewport/Content/Item2/GetLane/Trial button")) << out;
    const std::string saved = Read(dir / "data" / "GameData.txt");
    // Entries are found as substrings, so the comma after 30 matters: a balance of 300 would match
    // without it.
    for (const char* entry :
         {"\"playerCoins\":30,", "\"playerBallIndex\":1,", "BALL1 _|_ {\"status\":1}", "CHECKIN _|_ 1",
          "MUSIC _|_ False", "\"passStatus\":true", "{\"1\":{\"rewardIndex\":1,\"rewardStatus\":2}}"})
        EXPECT_NE(saved.find(entry), std::string::npos) << entry << "\n" << saved;
    // After a restart the music is still off and the balance is what was saved.
    ASSERT_EQ(Run("tap Splash/Play\nwait 0.5\ndump\n"), 0) << err;
    // Run has replaced out, so this balance comes from the second run, which was started on the
    // same data folder without the demo host or a set date.
    EXPECT_TRUE(Printed("ui Canvas/Lobby/PlayerInfo/CoinsSlot/Coins \"30\"")) << out;
    EXPECT_NE(Read(dir / "data" / "GameData.txt").find("MUSIC _|_ False"), std::string::npos);
}

TEST_F(ScriptApp, ATapThatFindsNothingEndsTheRunWithStatusThree) {
    EXPECT_EQ(Run("tap Splash/Play\nwait 0.3\ntap No/Such/Button\ndump\n"), 3);
    // Script lines are counted from 1: the failing tap is the third line.
    EXPECT_NE(err.find("line 3: nothing to tap at \"No/Such/Button\""), std::string::npos) << err;
    EXPECT_EQ(out.find("ui "), std::string::npos);  // stopped before the dump
    // The splash's play control is gone once tapped: hidden objects are not tapped.
    EXPECT_EQ(Run("tap Play\nwait 1\ntap Splash/Play\n"), 3);
}

// Status 2 stands for input refused up front, as against 3 for a tap that fails while the script
// is running.
TEST_F(ScriptApp, MalformedScriptsAndDatesAreRefusedBeforeTheRun) {
    EXPECT_EQ(Run("jump Lobby\n"), 2);
    EXPECT_NE(err.find("line 1: unknown command \"jump\""), std::string::npos) << err;
    // The command is known here, but its argument is not a number.
    EXPECT_EQ(Run("wait soon\n"), 2);
    EXPECT_EQ(Run("key Teleport\n"), 2);
    // 2027 is not a leap year, so it has no 29 February; 2028 has one, and the same script then
    // runs to its end with status 0.
    EXPECT_EQ(Run("dump\n", "--today 2027-02-29"), 2);
    EXPECT_EQ(Run("dump\n", "--today 2028-02-29"), 0);
}
}  // namespace
