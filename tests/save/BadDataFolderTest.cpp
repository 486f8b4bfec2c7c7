// The real program started on data folders that are damaged in every way a device or a person can
// damage one: it must never crash, hang or lose the profile.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/platform/DataFolder.h"

namespace {
namespace fs = std::filesystem;

// The exit code stays -1 when the program could not be started at all, which counts as neither a
// hang nor a crash but still fails a case that expects a clean exit.
struct ProgramRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Runs the program under a time bound; `prefix` is shell put before it (limits, traps).
ProgramRun RunBowling(const std::string& prefix, const std::string& args) {
    ProgramRun r;
    // The timeout command ends a run after 60 seconds and then exits with 124, which the table
    // below reads as a hang.
    const std::string cmd =
        prefix + " timeout 60 " + PINFALL_BINARY_DIR + "/bowling --headless " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    // Reads until the program closes its output. Calling pclose earlier would close the pipe under
    // a program that is still writing.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    const int status = pclose(p);
    // A death by signal is mapped to 128 + its number, as shells report it, so a segmentation
    // fault (11) gives 139 whether the shell or this code saw it.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// Gives an empty string when the file cannot be read, so a missing save file counts as a lost
// profile.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Builds one entry in the save-file format: type, key and value with " _|_ " between them, closed
// by a line holding "_|_".
std::string Entry(const std::string& type, const std::string& key, const std::string& value) {
    return type + " _|_ " + key + " _|_ " + value + "\n_|_\n";
}

// Builds a complete save file for one profile. The item number goes into the ball, lane and pin
// index alike, so one argument can push all three out of range.
std::string Save(long long coins, long long level = 3, long long item = 0) {
    return Entry("Boolean", "FIRST_RUN", "False") +
           Entry("Player", "PLAYER",
                 "{\"playerName\":\"Ann\",\"playerFBId\":\"\",\"playerIcon\":null,\"playerLv\":" +
                     std::to_string(level) + ",\"playerExp\":0,\"playerJewel\":5,\"playerCoins\":" +
                     std::to_string(coins) + ",\"playerBallIndex\":" + std::to_string(item) +
                     ",\"playerLaneIndex\":" + std::to_string(item) + ",\"playerPinIndex\":" +
                     std::to_string(item) + ",\"playerFacebookStatus\":0,\"playerChampionshipLevel\":1}") +
           Entry("BallModel", "BALL0", "{\"status\":1}");
}

// Runs the program once per row, each time in a new folder that the row damages first. It then
// checks the exit, the message and the coins left in the save file.
TEST(BadDataFolder, NoCrashNoHangNoLostProfile) {
    // The lobby rows leave the coins as they were. The autoplay rows expect 500 more, as in 4321 +
    // 500 = 4821.
    const std::string lobby = "--frames 120";
    const std::string autoplay = "--scene 1 --autoplay --seed 5";
    // The brackets are balanced, so the text is well-formed JSON and its depth is the one thing
    // wrong with it.
    const std::string nested = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string prefix, args;
        bool exitsCleanly;
        long long coinsAfter;  // the profile the save file must hold afterwards; -1: none to lose
        const char* said;      // what the program must tell
    };
    // Opening a FIFO for reading normally blocks until a writer appears. Nothing writes to the
    // ones made here, so a program that simply opened them would hang until the time bound.
    const Case cases[] = {
        {"save file is a FIFO", [](const fs::path& d) { ::mkfifo((d / "GameData.txt").c_str(), 0600); }, "",
         lobby, true, -1, "cannot be read"},
        {"save file is a directory", [](const fs::path& d) { fs::create_directory(d / "GameData.txt"); }, "",
         lobby, true, -1, "cannot be read"},
        {"save file cut in half",
         [](const fs::path& d) {
             // The backup is whole and the main file is not: 120 characters end inside the player
             // record, before its coins. The expected 4821 can therefore only come from the
             // backup's 4321.
             std::ofstream(d / "GameData.txt.bak") << Save(4321);
             std::ofstream(d / "GameData.txt") << Save(4321).substr(0, 120);
         },
         "", autoplay, true, 4821, "taken from the backup"},
        {"settings nested 100000 deep",
         [&](const fs::path& d) {
             std::ofstream(d / "GameData.txt") << Save(4321);
             std::ofstream(d / "settings.json") << nested;
         },
         "", autoplay, true, 4821, "nested deeper than"},
        {"settings file is a FIFO",
         [](const fs::path& d) {
             std::ofstream(d / "GameData.txt") << Save(4321);
             ::mkfifo((d / "settings.json").c_str(), 0600);
         },
         "", lobby, true, 4321, "settings: cannot read"},
        {"log file is a FIFO",
         [](const fs::path& d) {
             std::ofstream(d / "GameData.txt") << Save(4321);
             ::mkfifo((d / "log.txt").c_str(), 0600);
         },
         "", autoplay, true, 4821, "OutLog: cannot create"},
        {"settings file is a directory",
         [](const fs::path& d) {
             std::ofstream(d / "GameData.txt") << Save(4321);
             fs::create_directory(d / "settings.json");
         },
         "", lobby, true, 4321, "settings: cannot read"},
        {"numbers at the 32-bit limit",
         [](const fs::path& d) {
             // 2147483547 coins plus the 500 would pass the 32-bit limit, so the sum must stop at
             // 2147483647 instead of wrapping to a negative number.
             std::ofstream(d / "GameData.txt") << Save(2147483647 - 100, 2147483647, 2147483647);
         },
         "", autoplay, true, 2147483647, ""},
        {"numbers past 32 bits",
         [](const fs::path& d) { std::ofstream(d / "GameData.txt") << Save(4294967296LL + 7); }, "", autoplay,
         true, 500, "is not a 32-bit integer"},
        {"a second copy on the same folder",
         [](const fs::path& d) {
             std::ofstream(d / "GameData.txt") << Save(4321);
             std::string error;
             // The program must find the folder taken, exit with an error and leave the 4321 coins
             // alone.
             DataFolder::Lock(d.string(), error);  // this process plays the first copy
         },
         "", autoplay, false, 4321, "another copy of the game"},
        // The file-size limit stands in for a full disk (a small tmpfs needs a mount).
        {"full disk",
         [](const fs::path& d) {
             // The long note lifts the save above the limit of two blocks, whether the shell
             // counts 512 or 1024 bytes to a block. Ignoring XFSZ is inherited by the program, so
             // its write fails with an error instead of killing it.
             std::ofstream(d / "GameData.txt")
                 << Save(4321) + Entry("String", "NOTE", std::string(2000, 'n'));
         },
         "trap '' XFSZ; ulimit -f 2;", autoplay, false, 4321, "could not save"},
    };
    int crashes = 0, hangs = 0, lost = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string pattern = (fs::temp_directory_path() / "pinfall-bad-folder-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X characters, so it needs the string's
        // own writable buffer.
        const fs::path dir = mkdtemp(pattern.data());
        c.make(dir);
        const ProgramRun run = RunBowling(c.prefix, "--data-dir " + dir.string() + " " + c.args);
        const bool hung = run.exitCode == 124, crashed = run.exitCode >= 128;
        hangs += hung;
        crashes += crashed;
        EXPECT_FALSE(hung || crashed) << run.exitCode << "\n" << run.output;
        // A row that expects no clean exit still needs the program to stop by itself with an error
        // code, since hangs and crashes have failed above.
        EXPECT_EQ(run.exitCode == 0, c.exitsCleanly) << run.exitCode << "\n" << run.output;
        // An empty text is found in any output, so a row with "" asks for no message.
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        // The rows with -1 have a FIFO or a directory in place of the save file, and reading that
        // FIFO here would block the test itself.
        if (c.coinsAfter >= 0) {
            const bool kept =
                ReadFile(dir / "GameData.txt")
                    .find("\"playerCoins\":" + std::to_string(c.coinsAfter) + ",") != std::string::npos;
            // The comma in the searched text ends the number, so 500 does not match 5000.
            lost += !kept;
            EXPECT_TRUE(kept) << ReadFile(dir / "GameData.txt");
        }
        // The checks above do not leave the loop when they fail, so the folder is removed and the
        // next row still runs.
        fs::remove_all(dir);
    }
    std::cout << "bad-input table: " << std::size(cases) << " cases, " << crashes << " crashes, " << hangs
              << " hangs, " << lost << " profiles lost\n";
    EXPECT_EQ(crashes + hangs + lost, 0);
}
}  // namespace
