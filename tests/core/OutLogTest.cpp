/*
 * Checks that an enabled OutLog component copies what goes through Debug into log.txt under the
 * persistent data path. The fixture points that path at a fresh folder, a test adds the component
 * and logs, and Step() runs the frames after which the text is expected on disk. FileText() then
 * reads the whole file back for an exact comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "core/OutLog.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/SceneFixture.h"

namespace {
namespace fs = std::filesystem;

class OutLogTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        folder = fs::path(dataDir()) / "data";  // not there yet: the log makes it
        // Must be set before a test adds an OutLog, because the expected outpath is built from it.
        Application::persistentDataPath = folder.string();
    }
    std::string FileText() const {
        std::ifstream in(folder / "log.txt", std::ios::binary);
        std::stringstream ss;
        // Gives an empty string for a missing file as well as for an empty one.
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path folder;
};
}  // namespace

TEST_F(OutLogTest, CopiesEachFramesLinesIntoAFileThatStartsEmpty) {
    Debug::Log("before any log exists");
    GameObject* go = GameObject::Create("OutLog");
    OutLog* log = go->AddComponent<OutLog>();
    EXPECT_EQ(log->outpath, (folder / "log.txt").string());
    EXPECT_EQ(FileText(), "");
    Debug::Log("first");
    Debug::LogWarning("second");
    Step();
    // The message and its (empty) stack trace, each ended by CR LF.
    EXPECT_EQ(FileText(), "first\r\n\r\nsecond\r\n\r\n");
    Debug::LogError("third");
    Step(2);
    EXPECT_EQ(FileText(), "first\r\n\r\nsecond\r\n\r\nthird\r\n\r\n");

    log->SetEnabled(false);
    Debug::Log("while disabled");
    Step();
    EXPECT_EQ(FileText(), "first\r\n\r\nsecond\r\n\r\nthird\r\n\r\n");

    // A new log starts the file over.
    GameObject::Create("OutLog2")->AddComponent<OutLog>();
    Debug::Log("fresh");
    Step();
    EXPECT_EQ(FileText(), "fresh\r\n\r\n");
}

TEST_F(OutLogTest, LinesFromOtherThreadsAllArriveInOrder) {
    GameObject::Create("OutLog")->AddComponent<OutLog>();
    constexpr int kLines = 2000;
    std::thread writer([] {
        for (int i = 0; i < kLines; ++i) Debug::Log(std::to_string(i));
    });
    // Frames run while the writer is still logging; the Step after join() picks up what these
    // missed.
    Step(100);
    writer.join();
    Step();

    std::string expected;
    for (int i = 0; i < kLines; ++i) expected += std::to_string(i) + "\r\n\r\n";
    EXPECT_EQ(FileText(), expected);
}
