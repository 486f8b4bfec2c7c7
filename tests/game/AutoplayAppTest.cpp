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
    EXPECT_EQ(RunBowling(args).out, first.out);

    EXPECT_EQ(RunBowling("--headless --data-dir " + dir.string() + " --scene 1 --frames 30").exitCode, 0);
    EXPECT_EQ(RunBowling("--headless --data-dir " + dir.string() + " --scene 3 --autoplay").exitCode, 2);
    std::filesystem::remove_all(dir);
}
}  // namespace
