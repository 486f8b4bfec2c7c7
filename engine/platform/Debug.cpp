#include "engine/platform/Debug.h"

#include <cstdio>
#include <map>

namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Listener> listeners;
    int nextId = 1;
    bool echo = true;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Debug::Log(const std::string& message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(const std::string& message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(const std::string& message) {
    Write(LogType::Error, message);
}

void Debug::Write(LogType type, const std::string& message) {
    auto& s = State();
    std::map<int, Listener> copy;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo) {
            const char* prefix = type == LogType::Error     ? "[error] "
                                 : type == LogType::Warning ? "[warn] "
                                                            : "";
            std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
        }
        copy = s.listeners;
    }
    // Listeners run outside the lock so that one may log or unsubscribe.
    for (auto& [id, l] : copy) l(message, std::string(), type);
}

int Debug::AddListener(Listener l) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(l));
    return id;
}

void Debug::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Debug::SetEcho(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}
