/*
 * Tests DurableFile's replace-by-rename writes, guarded reads, backup copies and cleanup of
 * temporaries, plus the DataFolder lock, on real files in a folder made for each test. A fault
 * hook is called with the step about to be taken: returning 0 lets it go on, and returning an
 * errno value makes it fail. That hook is shared state, so it is cleared before the next test. The
 * tests look at the target file and at leftover temporaries to see that a write either took effect
 * whole or changed nothing.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/platform/DataFolder.h"
#include "engine/platform/DurableFile.h"

namespace {
namespace fs = std::filesystem;

class DurableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pinfall-durable-XXXXXX").string();
        // mkdtemp fills in the X characters in place and creates the folder, so it needs the
        // writable buffer of pattern.
        folder = mkdtemp(pattern.data());
        path = folder + "/file.txt";
    }
    void TearDown() override {
        // A test's hook may capture its locals, so it must not stay installed once the test body
        // has returned.
        DurableFile::SetFaultHook({});
        fs::remove_all(folder);
    }

    std::string Contents() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The temporaries of writes of `path` now in the folder.
    std::vector<std::string> Temporaries() const {
        // Matches names that begin with the target's name plus .tmp-, because rfind with position
        // 0 can match nowhere but at the start.
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind("file.txt.tmp-", 0) == 0)
                found.push_back(e.path().string());
        return found;
    }
    static mode_t ModeOf(const std::string& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        // Drops the file-type bits of st_mode and keeps the permission bits, so the result
        // compares directly with 0600.
        return st.st_mode & 07777;
    }

    std::string folder, path;
};

TEST_F(DurableFileTest, WritesThroughAFreshPrivateTemporaryEachTime) {
    // With a umask of 0 the system removes no bits, so the 0600 seen below has to come from the
    // mode Write asks for.
    const mode_t oldMask = ::umask(0);  // the mode must not depend on the caller's umask
    std::set<std::string> names;
    std::vector<mode_t> modes;
    // The temporary already exists when the Write step is announced, which is the moment to catch
    // its name and its mode before any content is in it.
    DurableFile::SetFaultHook([&](DurableFile::Step step, const std::string&) {
        if (step == DurableFile::Step::Write)
            for (const auto& t : Temporaries()) {
                names.insert(t);
                modes.push_back(ModeOf(t));
            }
        return 0;
    });
    std::string error;
    ASSERT_TRUE(DurableFile::Write(path, "one", DurableFile::kPrivate, error)) << error;
    ASSERT_TRUE(DurableFile::Write(path, "two", DurableFile::kPrivate, error)) << error;
    ::umask(oldMask);
    EXPECT_EQ(Contents(), "two");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(names.size(), 2u);                          // one name per write
    EXPECT_EQ(modes, (std::vector<mode_t>{0600, 0600}));  // never readable by others, not even briefly
    EXPECT_TRUE(Temporaries().empty());

    // A missing folder is made.
    ASSERT_TRUE(DurableFile::Write(folder + "/a/b/c.txt", "deep", DurableFile::kShared, error)) << error;
    EXPECT_TRUE(fs::is_regular_file(folder + "/a/b/c.txt"));
}

TEST_F(DurableFileTest, AFailedStepLeavesTheOldFileWhole) {
    using Step = DurableFile::Step;
    // Pairs each step of a write with the prefix its error text must carry, so a message tells
    // where the write stopped.
    const std::pair<Step, const char*> steps[] = {{Step::Create, "create: "},
                                                  {Step::Write, "write: "},
                                                  {Step::Flush, "flush: "},
                                                  {Step::Rename, "rename: "}};
    for (const auto& [failing, named] : steps) {
        SCOPED_TRACE(named);
        std::string error;
        // No hook is installed at this point, so this write succeeds and sets the content that the
        // failing one must leave alone.
        ASSERT_TRUE(DurableFile::Write(path, "old", DurableFile::kPrivate, error));
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding directly.
        DurableFile::SetFaultHook(
            [failing = failing](Step step, const std::string&) { return step == failing ? ENOSPC : 0; });
        EXPECT_FALSE(DurableFile::Write(path, "new", DurableFile::kPrivate, error));
        DurableFile::SetFaultHook({});
        EXPECT_EQ(error.rfind(named, 0), 0u) << error;
        EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
        EXPECT_EQ(Contents(), "old");
        EXPECT_TRUE(Temporaries().empty());
    }

    // A real short write: the file-size limit stands in for a full disk.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Exceeding the limit raises SIGXFSZ, whose default action kills the process; when it is
    // ignored, the write call returns an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers the soft limit alone; a lowered hard limit could not be raised again without
    // privilege.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    // The content is 65536 bytes against a limit of 4096, so the temporary can take the first part
    // at most and the rest fails.
    const bool written = DurableFile::Write(path, std::string(1 << 16, 'x'), DurableFile::kPrivate, error);
    // Put back before the checks, since the limit covers every file this process writes, including
    // a test report.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error.rfind("write: ", 0), 0u) << error;
    EXPECT_EQ(Contents(), "old");
    EXPECT_TRUE(Temporaries().empty());
}

TEST_F(DurableFileTest, ReadsRegularFilesOnlyAndNeverBlocks) {
    std::string text, error;
    EXPECT_EQ(DurableFile::Read(path, text, error), DurableFile::ReadResult::Missing);

    // A directory at the path exists but is no regular file, so it counts as Unreadable rather
    // than Missing.
    fs::create_directory(path);
    EXPECT_EQ(DurableFile::Read(path, text, error), DurableFile::ReadResult::Unreadable);
    fs::remove(path);

    // A FIFO with no writer would block an ordinary open forever.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(DurableFile::Read(path, text, error), DurableFile::ReadResult::Unreadable);
    fs::remove(path);

    std::ofstream(path) << "0123456789";
    // The last argument is a size limit: ten bytes against a limit of 9 are refused, whereas the
    // call without it reads them all.
    EXPECT_EQ(DurableFile::Read(path, text, error, 9), DurableFile::ReadResult::Unreadable);
    EXPECT_EQ(DurableFile::Read(path, text, error), DurableFile::ReadResult::Ok);
    EXPECT_EQ(text, "0123456789");

    // Permission and I/O errors (root reads any file, so they are injected).
    for (int e : {EACCES, EIO}) {
        DurableFile::SetFaultHook([e](DurableFile::Step, const std::string&) { return e; });
        EXPECT_EQ(DurableFile::Read(path, text, error), DurableFile::ReadResult::Unreadable);
        // A failed read reports the bare system text, without the step prefix that writes add.
        EXPECT_EQ(error, std::strerror(e));
    }
}

TEST_F(DurableFileTest, KeepsACopyAndRemovesStaleTemporaries) {
    std::string error;
    ASSERT_TRUE(DurableFile::Write(path, "first", DurableFile::kPrivate, error));
    ASSERT_TRUE(DurableFile::Keep(path, path + ".bak", error)) << error;
    ASSERT_TRUE(DurableFile::Write(path, "second", DurableFile::kPrivate, error));
    // Runs after "second" was written, so the copy holds that text and the later write of "third"
    // must not reach it.
    ASSERT_TRUE(DurableFile::Keep(path, path + ".bak", error)) << error;  // replaces the older copy
    ASSERT_TRUE(DurableFile::Write(path, "third", DurableFile::kPrivate, error));
    std::ifstream bak(path + ".bak");
    std::string kept;
    std::getline(bak, kept);
    EXPECT_EQ(kept, "second");
    EXPECT_FALSE(DurableFile::Keep(folder + "/none", folder + "/none.bak", error));

    std::ofstream(path + ".tmp-123-4") << "half";
    std::ofstream(path + ".tmp") << "left by an earlier version";
    std::ofstream(folder + "/other.tmp-1") << "not ours";
    // Takes the path of the target, not the folder: both spellings of its temporaries go, while
    // those of other.tmp-1's owner and the target itself stay.
    DurableFile::RemoveStaleTemporaries(path);
    EXPECT_TRUE(Temporaries().empty());
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_TRUE(fs::exists(folder + "/other.tmp-1"));
    EXPECT_EQ(Contents(), "third");
}

TEST_F(DurableFileTest, OneProcessHoldsADataFolder) {
    std::string error;
    // Not released before the next call. The refusal must work within a single process too, which
    // classic fcntl record locks would not provide because they belong to the process.
    ASSERT_TRUE(DataFolder::Lock(folder, error)) << error;
    // A second holder (another open of the lock, as another copy of the game would make) is refused.
    EXPECT_FALSE(DataFolder::Lock(folder, error));
    EXPECT_NE(error.find("another copy of the game"), std::string::npos) << error;
}
}  // namespace
