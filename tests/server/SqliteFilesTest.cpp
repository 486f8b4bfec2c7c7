/*
 * Checks what an open SQLite store leaves on disk: the permission bits of its files, and the size
 * of its write-ahead log while a second connection holds a snapshot and after it lets go.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/server/ServiceTestSupport.h"

namespace {
TEST(SqliteFiles, AreTheOwnersOnly) {
    TempDir dir;
    // With 022 new files would normally be readable by all, so a stricter umask in the caller's
    // shell cannot make the test pass. It is process-wide and therefore restored before the first
    // assertion can return.
    const mode_t before = umask(022);
    auto store = OpenEmptyStore(Backend::Sqlite, dir);
    umask(before);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->InsertOrUpdate("1", "One", 1));
    for (const char* name : {"profiles.db", "profiles.db-wal", "profiles.db-shm"}) {
        struct stat st {};
        ASSERT_EQ(stat((dir.path() + "/" + name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 077, 0u) << name;
    }
}

TEST(SqliteFiles, TheLogShrinksBackOnceAReaderLetsGo) {
    TempDir dir;
    auto store = OpenEmptyStore(Backend::Sqlite, dir);
    ASSERT_TRUE(store);
    const std::string path = dir.path() + "/profiles.db";
    // A reader holding its snapshot keeps every later write in the log.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    // BEGIN alone takes no snapshot in SQLite; the SELECT does.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM users;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (int i = 0; i < 3000; ++i) ASSERT_TRUE(store->InsertOrUpdate(std::to_string(i), "Player", i));
    const auto grown = std::filesystem::file_size(path + "-wal");
    EXPECT_GT(grown, 8u << 20);
    sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(store->InsertOrUpdate("late" + std::to_string(i), "Player", i));
    EXPECT_LE(std::filesystem::file_size(path + "-wal"), 4u << 20);
}
}  // namespace
