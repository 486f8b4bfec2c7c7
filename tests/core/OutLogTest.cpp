#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "core/OutLog.h"
#include "engine/platform/Debug.h"

namespace {
namespace fs = std::filesystem;

class OutLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        std::string pattern = (fs::temp_directory_path() / "pinfall-outlog-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = root / "data" / "logs";  // not there yet: the log makes it
    }
    void TearDown() override {
        Debug::SetEcho(true);
        fs::remove_all(root);
    }
    std::string FileText() const {
        std::ifstream in(folder / "log.txt", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path root, folder;
};
}  // namespace

TEST_F(OutLogTest, CopiesEachFramesLinesIntoAFileThatStartsEmpty) {
    Debug::Log("before any log exists");
    {
        OutLog log(folder.string());
        log.Awake();
        EXPECT_EQ(log.outpath, (folder / "log.txt").string());
        Debug::Log("first");
        Debug::LogWarning("second");
        log.Update();
        // The message and its (empty) stack trace, each ended by CR LF.
        EXPECT_EQ(FileText(), "first\r\n\r\nsecond\r\n\r\n");
        Debug::LogError("third");
        log.Update();
        log.Update();
        EXPECT_EQ(FileText(), "first\r\n\r\nsecond\r\n\r\nthird\r\n\r\n");
        log.OnDisable();
        Debug::Log("after disable");
        log.Update();
        EXPECT_EQ(FileText(), "first\r\n\r\nsecond\r\n\r\nthird\r\n\r\n");
    }
    // A new log starts the file over.
    OutLog again(folder.string());
    Debug::Log("between creation and awake");
    again.Awake();
    Debug::Log("fresh");
    again.Update();
    EXPECT_EQ(FileText(), "fresh\r\n\r\n");
}

TEST_F(OutLogTest, LinesFromOtherThreadsAllArriveInOrder) {
    OutLog log(folder.string());
    log.Awake();
    constexpr int kLines = 2000;
    std::thread writer([] {
        for (int i = 0; i < kLines; ++i) Debug::Log(std::to_string(i));
    });
    for (int frame = 0; frame < 200; ++frame) log.Update();
    writer.join();
    log.Update();

    std::string expected;
    for (int i = 0; i < kLines; ++i) expected += std::to_string(i) + "\r\n\r\n";
    EXPECT_EQ(FileText(), expected);
}
