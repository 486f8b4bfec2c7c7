#pragma once
#include <functional>
#include <mutex>
#include <string>

enum class LogType { Log, Warning, Error };

// The platform log. Messages go to the terminal (stderr) and to every listener; listeners may be
// called from any thread that logs, so they must do their own locking.
class Debug {
public:
    using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType)>;
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    // Every message passes through Printable first, so a damaged file or a peer's bytes that end up
    // in a message cannot put raw binary or terminal control sequences on the terminal or in log.txt.
    static void Write(LogType type, const std::string& message);
    // The text with control bytes (other than tab and newline), DEL and bytes that are not part of
    // well-formed UTF-8 written as \xNN; everything else, other scripts included, as it is.
    static std::string Printable(const std::string& text);

    static int AddListener(Listener l);
    static void RemoveListener(int id);
    // Terminal echo can be silenced (tests keep their output readable).
    static void SetEcho(bool on);
};
