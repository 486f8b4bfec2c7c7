#include "core/OutLog.h"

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
    if (!std::ofstream(outpath, std::ios::binary | std::ios::trunc))
        Debug::LogWarning("OutLog: cannot create " + outpath);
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
    if (lines.empty()) return;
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
