/*
 * Turns each message into printable text, echoes it to stderr and passes it to the listeners. One
 * state object holds the listeners, the next id and the echo switch, and its mutex guards them
 * all. Write prints and copies the listener list under that mutex, then calls the copies after
 * releasing it.
 */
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
// Built on first use, so code that logs during static initialisation finds it ready.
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

namespace {
// Length of the well-formed UTF-8 sequence starting at text[i] (overlong forms, surrogates and
// code points past U+10FFFF are not well-formed), or 0.
size_t Utf8SequenceAt(const std::string& text, size_t i) {
    // Plain char may be signed, which would break the comparisons with values from 0x80 up.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i);
    // The lead byte gives the length: 0xE2 starts three bytes. Continuation bytes and the overlong
    // leads 0xC0 and 0xC1 give 0.
    size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (b > 0xF4 || n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Four lead bytes narrow the range of the second: after 0xE0 and 0xF0 a low one would be
    // overlong, after 0xED a high one is a surrogate, and after 0xF4 a high one passes U+10FFFF.
    unsigned char second = byte(i + 1);
    if (b == 0xE0 && second < 0xA0) return 0;
    if (b == 0xED && second > 0x9F) return 0;
    if (b == 0xF0 && second < 0x90) return 0;
    if (b == 0xF4 && second > 0x8F) return 0;
    return n;
}
}  // namespace

std::string Debug::Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // No step in the loop header: each branch advances i by what it consumed.
    for (size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b >= 0x80) {
            if (size_t n = Utf8SequenceAt(text, i)) {
                out.append(text, i, n);
                i += n;
                continue;
            }
        } else if ((b >= 0x20 && b != 0x7F) || b == '\t' || b == '\n') {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        // Just one byte is escaped, and scanning resumes at the next, so valid text after a bad
        // byte survives. An escape character, 0x1B, comes out as \x1b.
        static const char hex[] = "0123456789abcdef";
        out += "\\x";
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
        ++i;
    }
    return out;
}

void Debug::Write(LogType type, const std::string& raw) {
    const std::string message = Printable(raw);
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
        // A listener removed after this copy is made can still receive this message.
        copy = s.listeners;
    }
    // Listeners run outside the lock so that one may log or unsubscribe.
    for (auto& [id, l] : copy) l(message, std::string(), type);
}

int Debug::AddListener(Listener l) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up and are not reused, so an old id cannot remove a newer listener.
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
