#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/runtime/Component.h"

// Copies the platform log into "log.txt" so a device's log can be collected after a run. Whatever is
// logged lands in the file, which is why nothing secret is ever logged.
class OutLog : public Component {
public:
    ~OutLog() override;

    // Subscribes to the platform log and starts an empty file in the data folder, which is made
    // when missing.
    void Awake() override;
    // Appends the lines logged since the last frame, each ended by "\r\n".
    void Update() override;
    void OnDisable() override;

    // The message and then its stack trace, as two lines; the type is not used.
    static void HandleLog(const std::string& logString, const std::string& stackTrace, LogType type);

    std::string outpath;

private:
    void Unsubscribe();

    // Lines not yet written. Logs arrive from any thread, so the list has its own lock.
    static inline std::mutex s_lock;
    static inline std::vector<std::string> mWriteTxt;

    std::string tmpStr;
    int listenerId_ = 0;
    bool reportedWriteFailure_ = false;
    bool fileUsable_ = false;  // the log file is a plain file this component made empty
};
