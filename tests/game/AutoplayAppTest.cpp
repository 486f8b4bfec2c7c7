/*
 * Runs the built bowling program as a child process, with its bot at the controls, and judges it
 * from outside by exit code, stdout and the GameData.txt it saves. RunBowling returns only once
 * the program has ended, so a test can read the save straight afterwards. Each test empties a data
 * folder of its own first and removes it last. The runs inside a test share that folder, so coins
 * earned by one run can be spent in the next.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {
struct ProgramRun {
    // Stays -1 when the pipe cannot be opened or a signal ended the program, so a crash never
    // looks like one of the expected exit codes.
    int exitCode = -1;
    std::string out;
};

// Runs the real program and collects what it prints on stdout.
ProgramRun RunBowling(const std::string& args) {
    ProgramRun r;
    const std::string cmd = std::string(PINFALL_BINARY_DIR) + "/bowling " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    // Reading to the end of the output before this call keeps the program from blocking on a full
    // pipe. pclose then waits for it to exit and yields the wait status.
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(AutoplayApp, PlaysOneGameReportsItAndEndsInTheLobbyWithTheRewardSaved) {
    // The process id keeps two runs at once (two checkouts on one machine) apart.
    const auto dir =
        std::filesystem::temp_directory_path() / ("pinfall-autoplay-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string args = "--headless --data-dir " + dir.string() + " --scene 1 --autoplay --seed 5";
    const ProgramRun first = RunBowling(args);
    ASSERT_EQ(first.exitCode, 0);
    // Six throws is the shortest game, four strikes and an open last frame; eleven is the longest,
    // four frames of two balls and a last one of three. Only frame 5 prints three cells.
    // regex_match has to cover the whole output, so a stray line fails too.
    const std::regex report(
        "(throw [1-5]\\.[1-3]: ([0-9]|10) pins\n){6,11}"
        "(frame [1-4]: \\S+ \\S+ \\| \\S+\n){4}frame 5: \\S+ \\S+ \\S+ \\| \\S+\nTotal : [0-9]+\nframes: "
        "[0-9]+\n");
    EXPECT_TRUE(std::regex_match(first.out, report)) << first.out;

    std::ifstream save(dir / "GameData.txt");
    std::stringstream text;
    text << save.rdbuf();
    EXPECT_NE(text.str().find("\"playerCoins\":500,"), std::string::npos);

    // The seed decides the game, run after run.
    std::filesystem::remove(dir / "GameData.txt");
    // With the save removed, this run starts from the same state as the first one instead of with
    // the 500 coins already earned.
    EXPECT_EQ(RunBowling(args).out, first.out);

    EXPECT_EQ(RunBowling("--headless --data-dir " + dir.string() + " --scene 1 --frames 30").exitCode, 0);
    EXPECT_EQ(RunBowling("--headless --data-dir " + dir.string() + " --scene 3 --autoplay").exitCode, 2);
    std::filesystem::remove_all(dir);
}
}  // namespace

namespace {
// Reads the balance as text. A missing file or key gives "", which cannot be confused with a saved
// balance of "0".
std::string Coins(const std::filesystem::path& dir) {
    std::ifstream save(dir / "GameData.txt");
    std::stringstream text;
    text << save.rdbuf();
    std::smatch m;
    const std::string s = text.str();
    return std::regex_search(s, m, std::regex("\"playerCoins\":([0-9]+)")) ? m[1].str() : "";
}

// Without the profile service (nothing listens on the discard port) the opponent is "Player".
const std::string kOffline = " --set network.force=true --set profileService.base=http://127.0.0.1:9";

TEST(AutoplayApp, VersusPaysTheFeeThenTheResultOnceAndRefusesAPlayerWhoCannotPay) {
    const auto dir = std::filesystem::temp_directory_path() / "pinfall-autoplay-versus-test";
    std::filesystem::remove_all(dir);
    const std::string data = "--headless --data-dir " + dir.string();
    // The folder is still empty, so the player has no coins. The refusal has its own exit code and
    // leaves the balance at 0.
    const ProgramRun broke = RunBowling(data + " --autoplay versus --venue 0 --seed 2" + kOffline);
    EXPECT_EQ(broke.exitCode, 4);
    EXPECT_TRUE(std::regex_match(broke.out, std::regex("Lack of coins\nframes: [0-9]+\n"))) << broke.out;
    EXPECT_EQ(Coins(dir), "0");

    ASSERT_EQ(RunBowling(data + " --scene 1 --autoplay --seed 5").exitCode, 0);  // earns 500
    const ProgramRun game = RunBowling(data + " --autoplay versus --venue 0 --seed 2" + kOffline);
    ASSERT_EQ(game.exitCode, 0) << game.out;
    const std::string throwLine = "throw [12]\\.[1-5]\\.[1-3]: ([0-9]|10) pins\n";

    // Twelve throws is the least two sides can make, six each. A throw line names side, frame and
    // ball, in that order.
    const std::regex report(
        "opponent: Player\n(" + throwLine + "){12,42}" +
        "(side 1 frame [1-5]: [^\n]+\n){5}(side 2 frame [1-5]: [^\n]+\n){5}"
        "Total 1 : [0-9]+\nTotal 2 : [0-9]+\ntime 1 : [0-9.]+\ntime 2 : [0-9.]+\nwinner: [12]\n"
        "frames: [0-9]+\n");
    ASSERT_TRUE(std::regex_match(game.out, report)) << game.out;
    // The venue's fee of 200 went; a win brings its prize of 400, a loss nothing with the default lane.
    const bool won = game.out.find("winner: 1") != std::string::npos;
    // From the 500 earned above, 500 - 200 = 300 after a loss and 300 + 400 = 700 after a win.
    // Paying the prize twice would show as 1100.
    EXPECT_EQ(Coins(dir), won ? "700" : "300");
    std::filesystem::remove_all(dir);
}

TEST(AutoplayApp, AChampionshipIsPlayedStageAfterStageToItsEnd) {
    const auto dir = std::filesystem::temp_directory_path() / "pinfall-autoplay-championship-test";
    std::filesystem::remove_all(dir);
    const std::string data = "--headless --data-dir " + dir.string();
    // A short run without the bot, made only so that the program writes a save file that can be
    // edited.
    ASSERT_EQ(RunBowling(data + " --frames 5").exitCode, 0);
    {
        // A player rich enough to enter.
        std::ifstream in(dir / "GameData.txt");
        std::stringstream text;
        text << in.rdbuf();
        const std::string rich =
            std::regex_replace(text.str(), std::regex("\"playerCoins\":0"), "\"playerCoins\":20000");
        // The temporary stream is closed at the end of this statement, so the whole text is
        // written before the next run opens the file.
        std::ofstream(dir / "GameData.txt") << rich;
    }
    const ProgramRun run = RunBowling(data + " --autoplay championship --seed 2" + kOffline);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::regex stages("stage ([1-3]): Player\n");
    // Ends one past the last stage played: 4 after all three stages, or 3 when the player went out
    // at stage 2.
    int expected = 1;
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), stages); it != std::sregex_iterator();
         ++it)
        EXPECT_EQ(std::stoi((*it)[1]), expected++);
    const bool champion = std::regex_search(run.out, std::regex("\nchampion\nframes: [0-9]+\n$"));
    if (champion) {
        EXPECT_EQ(expected, 4);
        EXPECT_EQ(Coins(dir), "40000");  // the fee of 10000 out, the prize of 30000 in, once
    } else {
        // The fee is gone and no prize came: 20000 - 10000 = 10000.
        EXPECT_NE(run.out.find("eliminated at stage " + std::to_string(expected - 1) + "\n"),
                  std::string::npos);
        EXPECT_EQ(Coins(dir), "10000");
    }
    std::filesystem::remove_all(dir);
}
}  // namespace
