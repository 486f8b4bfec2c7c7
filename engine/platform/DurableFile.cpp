/*
 * Reads whole regular files and replaces files through a temporary that is renamed into place.
 * Write creates the temporary, fills it, flushes it, closes it and renames it, in that order, and
 * removes it if a step fails after creation. Keep can therefore preserve old contents with a mere
 * hard link, since Write puts a new file at the path instead of changing the old one. Errors
 * travel in errno until Reason or strerror turns them into text, so nothing may disturb errno in
 * between.
 */
#include "engine/platform/DurableFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

namespace {
constexpr std::string_view kTemporaryMark = ".tmp-";

std::mutex& HookLock() {
    static std::mutex m;
    return m;
}
DurableFile::FaultHook& Hook() {
    static DurableFile::FaultHook hook;
    return hook;
}

// errno set and true when the test hook makes this step fail.
bool Injected(DurableFile::Step step, const std::string& path) {
    // The hook runs with the lock held, so it must not call SetFaultHook or a read or write of
    // this class.
    std::lock_guard lock(HookLock());
    if (!Hook()) return false;
    const int e = Hook()(step, path);
    if (e != 0) errno = e;
    return e != 0;
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
std::string Folder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Unique among processes (pid), threads and writes (counter) and runs (random start).
std::string TemporaryName(const std::string& path) {
    static std::atomic<uint64_t> counter{std::random_device{}()};
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%ld-%llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(counter.fetch_add(1)));
    return path + std::string(kTemporaryMark) + suffix;
}

// write may take only part of the text, so the loop goes on from what was accepted and retries
// after a signal.
bool WriteAll(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A result of zero sets no errno, so one is supplied for the caller's message.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename is sure to survive a crash only once its directory is flushed. Failure is ignored here,
// as the file has already been replaced.
void FlushFolder(const std::string& path) {
    if (int dir = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::string Reason(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

// Creates a fresh temporary beside `path`, and its folder when missing; -1 with errno set on failure.
int CreateTemporary(const std::string& path, mode_t mode, std::string& name) {
    if (Injected(DurableFile::Step::Create, path)) return -1;
    bool madeFolder = false;
    // A name already taken leads to another try with a new one. A missing folder is created once;
    // if that fails, the next open reports ENOENT again and the loop gives up.
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = TemporaryName(path);
        // O_EXCL also refuses to follow a link planted at the name.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) return fd;
        if (errno == ENOENT && !madeFolder) {
            madeFolder = true;
            std::error_code ec;
            std::filesystem::create_directories(Folder(path), ec);
        } else if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}
}  // namespace

void DurableFile::SetFaultHook(FaultHook hook) {
    std::lock_guard lock(HookLock());
    Hook() = std::move(hook);
}

DurableFile::ReadResult DurableFile::Read(const std::string& path, std::string& out, std::string& error,
                                          size_t maxSize) {
    // Cleared first, so that a failed read leaves no earlier text behind.
    out.clear();
    if (Injected(Step::Read, path)) {
        error = std::strerror(errno);
        return ReadResult::Unreadable;
    }
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    }
    struct stat st {};
    // The open descriptor is checked, not the path, so the file examined is the one that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file";
        ::close(fd);
        return ReadResult::Unreadable;
    }
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (static_cast<uintmax_t>(st.st_size) > maxSize) {
        error = "it is larger than " + std::to_string(maxSize) + " bytes";
        ::close(fd);
        return ReadResult::Unreadable;
    }
    // The size is fixed here; bytes appended to the file later are not read.
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            out.clear();
            return ReadResult::Unreadable;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    out.resize(got);  // a file that shrank while being read yields what was there
    ::close(fd);
    return ReadResult::Ok;
}

bool DurableFile::Write(const std::string& path, std::string_view text, mode_t mode, std::string& error) {
    std::string tmp;
    const int fd = CreateTemporary(path, mode, tmp);
    if (fd < 0) {
        error = Reason("create");
        return false;
    }
    // The reason is taken before close and unlink, which could overwrite errno. `open` tells
    // whether the descriptor still has to be closed.
    auto fail = [&](const char* step, bool open) {
        error = Reason(step);
        if (open) ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    if (Injected(Step::Write, path) || !WriteAll(fd, text)) return fail("write", true);
    // Flushed before the rename; otherwise a crash could leave the final name on a file whose data
    // never reached the disk.
    if (Injected(Step::Flush, path) || ::fsync(fd) != 0) return fail("flush", true);
    // The descriptor is not closed again even when close fails, since its number may already
    // belong to another file.
    if (::close(fd) != 0) return fail("close", false);
    if (Injected(Step::Rename, path) || ::rename(tmp.c_str(), path.c_str()) != 0)
        return fail("rename", false);
    FlushFolder(path);
    return true;
}

bool DurableFile::Keep(const std::string& path, const std::string& copy, std::string& error) {
    // link refuses an existing name, so the link is made under a temporary name and then renamed
    // over `copy`.
    const std::string tmp = TemporaryName(copy);
    if (::link(path.c_str(), tmp.c_str()) == 0) {
        // The new name reaches the disk with the folder's next flush: the write that follows.
        if (::rename(tmp.c_str(), copy.c_str()) == 0) return true;
        error = Reason("rename");
        ::unlink(tmp.c_str());
        return false;
    }
    // File systems without hard links get a copy.
    std::string text;
    // A missing `path` also makes link fail and ends up here, where Read supplies the reason.
    if (Read(path, text, error) != ReadResult::Ok) return false;
    return Write(copy, text, kPrivate, error);
}

void DurableFile::RemoveStaleTemporaries(const std::string& path) {
    const std::string folder = Folder(path);
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is taken as the
    // name. For "dir/save" the prefix is "save.tmp-".
    const std::string prefix = path.substr(path.rfind('/') + 1) + std::string(kTemporaryMark);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
    // Earlier versions of the game used one fixed name.
    ::unlink((path + ".tmp").c_str());
}
