/*
 * Runs the settings store against real files in a fresh temporary folder and checks what is left
 * on disk, what the getters return and what is logged. A test puts a file or an obstacle at
 * `path`, calls Init to load it over two defaults, and then looks at the folder and the log. Disk
 * errors come from the DurableFile hook, which answers a step with an errno value, or with 0 to
 * let it go on.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Debug.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/Settings.h"

namespace {
namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X's in place, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "pinfall-settings-file-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        path = folder + "/settings.json";
        Debug::SetEcho(false);
        listener = Debug::AddListener(
            [this](const std::string& m, const std::string&, LogType) { log += m + "\n"; });
    }
    void TearDown() override {
        // A hook may hold references to locals of the test body, which are gone by now, so it is
        // dropped before anything else.
        DurableFile::SetFaultHook({});
        Debug::RemoveListener(listener);
        Debug::SetEcho(true);
        Settings::Reset();
        fs::remove_all(folder);
    }
    void Init() {
        Settings::Init(path, {{"profileService.password", "secret"}, {"render.msaa", 4}});
        Settings::Flush();
    }
    std::string Contents(const std::string& p) const {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<std::string> DamagedCopies() const {
        std::vector<std::string> found;
        // With start position 0, rfind can match only at the front, which makes this a prefix
        // test.
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind("settings.json.damaged-", 0) == 0)
                found.push_back(e.path().string());
        return found;
    }

    std::string folder, path, log;
    int listener = 0;
};

TEST_F(SettingsFileTest, TheFileIsPrivateFromItsCreationAndSurvivesAFullDisk) {
    // The temporary the settings are written to is already owner-only when the password goes in.
    int writes = 0;
    bool othersCouldRead = false;
    DurableFile::SetFaultHook([&](DurableFile::Step step, const std::string& p) {
        if (step != DurableFile::Step::Write || p != path) return 0;
        ++writes;
        for (const auto& e : fs::directory_iterator(folder)) {
            struct stat st {};
            ::stat(e.path().c_str(), &st);
            // The mask keeps the group and other bits: mode 0600 gives 0, while 0644 would give
            // 044 and set the flag.
            othersCouldRead |= (st.st_mode & 077) != 0;
        }
        return 0;
    });
    Init();
    // Shows that the hook ran; without a write the check below would pass having looked at
    // nothing.
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(othersCouldRead);
    const std::string before = Contents(path);
    ASSERT_NE(before.find("secret"), std::string::npos);

    // A full disk keeps the file as it was, password included, and says so.
    DurableFile::SetFaultHook([](DurableFile::Step step, const std::string&) {
        return step == DurableFile::Step::Write ? ENOSPC : 0;
    });
    Settings::SetAndSave("profileService.password", "fresh");
    EXPECT_EQ(Contents(path), before);
    EXPECT_NE(log.find("settings: could not save"), std::string::npos) << log;
}

TEST_F(SettingsFileTest, ADamagedFileIsKeptAsideAndTheDefaultsUsed) {
    // Well-formed JSON, but nested 100000 levels deep, which could exhaust the stack of a parser
    // that recurses without a limit.
    const std::string nested = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const std::string& text :
         {nested, std::string("{\"render.msaa\": 2,"), std::string("[1, 2]"), std::string()}) {
        SCOPED_TRACE(text.substr(0, 20));
        // The last pass left its copy behind, and the check below expects exactly one.
        for (const auto& copy : DamagedCopies()) fs::remove(copy);
        std::ofstream(path, std::ios::binary) << text;
        log.clear();
        Init();
        EXPECT_EQ(Settings::GetString("profileService.password"), "secret");
        EXPECT_EQ(Settings::GetInt("render.msaa"), 4);
        const auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u) << log;
        EXPECT_EQ(Contents(copies[0]), text);
        EXPECT_NE(log.find("it is kept as " + copies[0]), std::string::npos) << log;
        EXPECT_NE(Contents(path).find("secret"), std::string::npos);  // rewritten with the defaults
    }
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsLeftAlone) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<bool()> untouched;
    };
    // Opening a FIFO to read normally blocks until a writer comes. The refused read is made by the
    // hook, so it also works when the tests run as root, whom file modes do not stop.
    const Case cases[] = {
        {"FIFO", [&] { ::mkfifo(path.c_str(), 0600); }, [&] { return fs::is_fifo(path); }},
        {"directory", [&] { fs::create_directory(path); }, [&] { return fs::is_directory(path); }},
        {"permission denied",
         [&] {
             std::ofstream(path) << "{\"render.msaa\": 2}";
             DurableFile::SetFaultHook([this](DurableFile::Step step, const std::string& p) {
                 return step == DurableFile::Step::Read && p == path ? EACCES : 0;
             });
         },
         [&] { return Contents(path) == "{\"render.msaa\": 2}"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path);
        c.make();
        log.clear();
        Init();  // returns: a FIFO must not hold the start
        // The value changes in memory, but saving now would replace a file whose contents were
        // never seen, so the save must be refused and logged.
        Settings::SetAndSave("render.msaa", 8);
        DurableFile::SetFaultHook({});
        EXPECT_EQ(Settings::GetString("profileService.password"), "secret");
        EXPECT_TRUE(c.untouched());
        EXPECT_NE(log.find("settings: cannot read " + path), std::string::npos) << log;
        EXPECT_NE(log.find("settings: not saved"), std::string::npos) << log;
        EXPECT_TRUE(DamagedCopies().empty());
    }
}

TEST_F(SettingsFileTest, NumbersOutsideAnIntAreNotOne) {
    // Only "c" is a whole number within int, the smallest one. "d" is one above the largest, so
    // GetInt returns the fallback 7.
    std::ofstream(path) << R"({"a": 1e300, "b": 1.5, "c": -2147483648, "d": 2147483648})";
    Init();
    EXPECT_EQ(Settings::GetInt("a", 7), 7);
    EXPECT_EQ(Settings::GetInt("b", 7), 7);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it directly
    // would give a wider type.
    EXPECT_EQ(Settings::GetInt("c", 7), -2147483647 - 1);
    EXPECT_EQ(Settings::GetInt("d", 7), 7);
}
}  // namespace
