/*
 * Checks how "key=value" overrides are matched against the type of the existing default, and
 * separately how Debug::Printable escapes bytes that are not plain text. Both run through tables
 * of cases. The override cases share one set of settings, so the changed render values are put
 * back after each.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Debug.h"
#include "engine/platform/Settings.h"

namespace {
class SettingsOverride : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("pinfall-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        Settings::Init((dir_ / "settings.json").string(),
                       {{"render.vsync", true}, {"render.msaa", 4}, {"profileService.password", "x"}});
    }
    void TearDown() override {
        Settings::Reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(SettingsOverride, WarnsOfUnknownKeysAndRefusesValuesOfTheWrongType) {
    struct Case {
        const char* override;
        bool warns;
        const char* key;
        nlohmann::json after;
    };
    // A value of the wrong type leaves the default in place and warns. An unknown key also warns
    // but is stored all the same, as the number 2 in the last case.
    const Case cases[] = {
        {"render.msaa=0", false, "render.msaa", 0},
        {"render.vsync=false", false, "render.vsync", false},
        {"render.msaa=many", true, "render.msaa", 4},
        {"render.vsync=1", true, "render.vsync", true},
        {"render.msaa=true", true, "render.msaa", 4},
        // A text setting takes the value as text, even when it looks like a number.
        {"profileService.password=12345", false, "profileService.password", "12345"},
        {"render.msa=2", true, "render.msa", 2},
    };
    for (const Case& c : cases) {
        std::string warning;
        // A refused value still returns true and is reported only through the warning. False is
        // expected for "=3", which has no key.
        ASSERT_TRUE(Settings::ApplyOverride(c.override, &warning)) << c.override;
        EXPECT_EQ(!warning.empty(), c.warns) << c.override << ": " << warning;
        EXPECT_EQ(Settings::All().at(c.key), c.after) << c.override;
        Settings::ApplyOverride("render.msaa=4");
        Settings::ApplyOverride("render.vsync=true");
    }
    EXPECT_FALSE(Settings::ApplyOverride("=3"));
}

TEST(DebugPrintable, EscapesBinaryAndControlBytesButKeepsText) {
    // Bytes that do not form valid UTF-8 are escaped one by one. The explicit length 3 is needed
    // because a plain literal would end at the zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text\twith tab\n", "plain text\twith tab\n"},
        {"全中 Strike ✓", "全中 Strike ✓"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
        {"\x7f", "\\x7f"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc3", "\\xc3"},                    // cut sequence
        {"\xc0\xaf", "\\xc0\\xaf"},           // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // surrogate
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Debug::Printable(in), out);
}
}  // namespace
