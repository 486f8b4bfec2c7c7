#pragma once
#include <string>

// The service's log on stderr, one line per message, safe from any thread. Callers pass only texts
// that hold no secret: never a password, a token or an Authorization header.
class ServiceLog {
public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void SetEcho(bool on);  // tests keep their output readable
    // Outside text (a request path) made safe for one log line: control bytes become '?', and the
    // text is cut at `maxBytes`.
    static std::string Printable(const std::string& text, size_t maxBytes = 200);
};
