/*
 * Formats each message with a UTC time and a level and prints it to stderr. The three level
 * functions all go through Write, which drops the message while echo is off and otherwise prints
 * under one mutex.
 */
#include "server/ServiceLog.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace {
std::mutex logMutex;
std::atomic<bool> echo{true};

void Write(const char* level, const std::string& message) {
    // Relaxed order is enough, as the flag guards no other data.
    if (!echo.load(std::memory_order_relaxed)) return;
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::lock_guard lock(logMutex);
    std::fprintf(stderr, "%s %s %s\n", stamp, level, message.c_str());
}
}  // namespace

void ServiceLog::Info(const std::string& message) {
    Write("info", message);
}
void ServiceLog::Warning(const std::string& message) {
    Write("warn", message);
}
void ServiceLog::Error(const std::string& message) {
    Write("error", message);
}
void ServiceLog::SetEcho(bool on) {
    echo.store(on, std::memory_order_relaxed);
}

std::string ServiceLog::Printable(const std::string& text, size_t maxBytes) {
    std::string out = text.substr(0, maxBytes);
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    // The dots come on top of the limit: 205 bytes cut at 200 give 203. Bytes from 0x80 up pass
    // unchanged.
    if (text.size() > maxBytes) out += "...";
    return out;
}
