#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Whole-file reads and writes that never lose the file they replace. A write goes to a temporary
// beside the file (a unique name per write, created with the file's final mode, so a secret is
// never readable by others even for a moment), is flushed to the disk, renamed over the file and
// the folder flushed, so that after a crash, a power cut or a full disk the file holds either all
// of the old text or all of the new. Plain POSIX calls only: the profile service links this too.
class DurableFile {
public:
    // Readable by its owner only: the default for anything that may hold a secret.
    static constexpr mode_t kPrivate = 0600;
    static constexpr mode_t kShared = 0644;

    enum class ReadResult {
        Ok,
        Missing,     // no file (nothing else stands at the path)
        Unreadable,  // something is there but cannot be read: a directory, a FIFO, a device, a
                     // permission or I/O error, or more than `maxSize` bytes
    };
    // Never blocks on a FIFO or device: only a regular file is read.
    static ReadResult Read(const std::string& path, std::string& out, std::string& error,
                           size_t maxSize = SIZE_MAX);

    // Replaces `path` with `text` as described above, creating a missing folder. False, with the
    // failed step and its reason in `error` ("write: No space left on device"), when the old file
    // (if any) is left exactly as it was.
    static bool Write(const std::string& path, std::string_view text, mode_t mode, std::string& error);

    // Makes `copy` hold what `path` holds now (a hard link where the file system allows it, else a
    // durable copy), replacing any earlier `copy` atomically. `path` itself is not touched. A linked
    // copy's name is flushed by the next write in the folder.
    static bool Keep(const std::string& path, const std::string& copy, std::string& error);

    // Removes what interrupted writes of `path` left behind. Only safe while no other process
    // writes `path` (the game holds its data folder's lock).
    static void RemoveStaleTemporaries(const std::string& path);

    // Fault injection for tests: called before each step on a path; a non-zero result is taken as
    // that step failing with the returned errno. Empty turns it off.
    enum class Step { Read, Create, Write, Flush, Rename };
    using FaultHook = std::function<int(Step, const std::string& path)>;
    static void SetFaultHook(FaultHook hook);
};
