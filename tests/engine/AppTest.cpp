/*
 * Runs the built bowling program as a child process and judges it by its exit code: 0 for a good
 * run, 2 for bad options. Runs share one data folder, removed before and after.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
// Runs the real program and returns its exit code.
int RunBowling(const std::string& args) {
    std::string cmd = std::string(PINFALL_BINARY_DIR) + "/bowling " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    // A child that did not exit normally has no exit code; -1 matches neither expected value.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(App, RunsHeadlessFramesAndRejectsBadOptions) {
    // The process id keeps two runs at once (two checkouts on one machine) apart.
    auto dir = std::filesystem::temp_directory_path() / ("pinfall-app-test-" + std::to_string(::getpid()));
    // Clears a folder left by an earlier process with the same id, so the settings.json found
    // below was written by this run.
    std::filesystem::remove_all(dir);
    std::string dataDir = " --data-dir " + (dir / "data").string();
    EXPECT_EQ(RunBowling("--headless --frames 30 --seed 3 --set lanPort=1 --scene LanPvP" + dataDir), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "settings.json"));
    EXPECT_EQ(RunBowling("--headless --frames 2 --scene 3" + dataDir), 0);

    const char* bad[] = {"--frobnicate",  "--frames",       "--frames -1",         "--seed x",
                         "--set novalue", "--headless=yes", "--scene 9 --frames 1"};
    for (const char* args : bad)
        EXPECT_EQ(RunBowling(std::string("--headless ") + args + dataDir), 2) << args;
    EXPECT_EQ(RunBowling("--help"), 0);
    EXPECT_EQ(RunBowling("--version"), 0);
    std::filesystem::remove_all(dir);
}
}  // namespace
