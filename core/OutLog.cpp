#include "core/OutLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"

OutLog::~OutLog() {
    Unsubscribe();
}

void OutLog::Awake() {
    DataFolder::Ensure(Application::persistentDataPath);
    outpath = (std::filesystem::path(Application::persistentDataPath) / "log.txt").string();
    {
        // The file holds only what is logged from now on.
        std::lock_guard guard(s_lock);
        mWriteTxt.clear();
    }
    // Never waits on a FIFO or writes into a device or a link put in the log's place.
    const int fd =
        ::open(outpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    struct stat st {};
    fileUsable_ = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (fd >= 0) ::close(fd);
    if (!fileUsable_)
        Debug::LogWarning("OutLog: cannot create " + outpath + " as a plain file; the log is not copied");
    if (!listenerId_) listenerId_ = Debug::AddListener(&OutLog::HandleLog);
}

void OutLog::HandleLog(const std::string& logString, const std::string& stackTrace, LogType) {
    std::lock_guard guard(s_lock);
    mWriteTxt.push_back(logString);
    mWriteTxt.push_back(stackTrace);
}

void OutLog::Update() {
    std::vector<std::string> lines;
    {
        std::lock_guard guard(s_lock);
        lines.swap(mWriteTxt);
    }
    if (lines.empty() || !fileUsable_) return;
    tmpStr.clear();
    for (const std::string& line : lines) tmpStr.append(line).append("\r\n");
    std::ofstream out(outpath, std::ios::binary | std::ios::app);
    out << tmpStr;
    // Said once: the warning itself is logged, and would come back every frame.
    if (!out && !reportedWriteFailure_) {
        reportedWriteFailure_ = true;
        Debug::LogWarning("OutLog: cannot append to " + outpath);
    }
}

void OutLog::OnDisable() {
    Unsubscribe();
}

void OutLog::Unsubscribe() {
    if (!listenerId_) return;
    Debug::RemoveListener(listenerId_);
    listenerId_ = 0;
}
