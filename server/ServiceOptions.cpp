/*
 * Turns the command line and the password sources into one ServiceOptions value, or into an error
 * text. Parse first walks the arguments, then checks and completes the result as a whole, so the
 * order of the options doesn't matter to those checks. Parse may succeed with an empty password;
 * LoadOrMakePassword is the separate step that takes one from the data folder or creates it there.
 * Both trim the end of a password the same way, so a file's closing newline never becomes part of
 * it.
 */
#include "server/ServiceOptions.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/platform/DurableFile.h"
#include "server/ServiceCrypto.h"

namespace {
// Accepts plain decimal digits only, so signs and spaces fail.
std::optional<int> ParseInt(const std::string& text, int lowest, int highest) {
    // Nine digits reach at most 999999999, which fits an int, so the sum below can't overflow.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

// "HOST:PORT" or "[IPv6]:PORT".
bool ParseListen(const std::string& text, std::string& host, int& port) {
    // The last colon splits off the port, because an IPv6 host holds colons itself: "[::1]:8480"
    // gives host "::1" and port 8480.
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string h = text.substr(0, colon);
    if (h.front() == '[') {
        // Fewer than three characters would be "[" or "[]", with no address inside.
        if (h.size() < 3 || h.back() != ']') return false;
        h = h.substr(1, h.size() - 2);
    }
    auto p = ParseInt(text.substr(colon + 1), 0, 65535);
    if (!p) return false;
    // The outputs are written only once both parts have passed, so a refused text leaves the
    // caller's values as they were.
    host = h;
    port = *p;
    return true;
}

// Trims the end only; leading blanks stay part of the password.
std::string TrimEnd(std::string text) {
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.pop_back();
    }
    return text;
}
}  // namespace

// A variable that is set but empty counts as unset. With neither one usable the folder is relative
// to the working directory.
std::string ServiceOptions::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/pinfall-profile-service";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/pinfall-profile-service";
    return "pinfall-profile-service";
}

std::string ServiceOptions::Usage() {
    return "usage: bowling-profile-service [options]\n"
           "  --listen ADDR:PORT    address to serve on (default 127.0.0.1:8480; port 0 picks one)\n"
           "  --db URL              postgresql://... or sqlite:PATH (default: SQLite in the data folder)\n"
           "  --data-dir DIR        folder of the SQLite database (default " +
           DefaultDataDir() +
           ")\n"
           "  --account NAME        the game's account name (default Strikewell)\n"
           "  --password-file FILE  file holding the account password (else $" +
           kPasswordVariable +
           ", else the one kept in the data folder's\n"
           "                        file password, made on first start)\n"
           "  --demo N              add N demo players when the register is empty\n"
           "  --connections-per-address N\n"
           "                        open connections one client address may hold (default 32; 0: no cap)\n"
           "  --trusted-proxy ADDR  a reverse proxy in front: its connections are not capped, and the\n"
           "                        client it names in X-Forwarded-For is the one login attempts count "
           "against\n"
           "  --access-log          log one line per request\n"
           "  --help, --version\n";
}

std::optional<ServiceOptions> ServiceOptions::Parse(int argc, const char* const* argv,
                                                    const char* environmentPassword, std::string& error) {
    ServiceOptions o;
    std::string passwordFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop doesn't
        // read it as an option. It takes whatever follows, even a text that starts with dashes.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--access-log") {
            o.accessLog = true;
        } else if (arg == "--listen") {
            auto v = value();
            if (!v) return std::nullopt;
            if (!ParseListen(*v, o.listenHost, o.listenPort)) {
                error = "--listen wants ADDR:PORT, got " + *v;
                return std::nullopt;
            }
        } else if (std::string* text = arg == "--db"              ? &o.databaseUrl
                                       : arg == "--data-dir"      ? &o.dataDir
                                       : arg == "--account"       ? &o.accountName
                                       : arg == "--password-file" ? &passwordFile
                                       : arg == "--trusted-proxy" ? &o.trustedProxy
                                                                  : nullptr) {
            // The plain text options share this branch and differ only in the field that `text`
            // points to. A repeated option overwrites the earlier value.
            auto v = value();
            if (!v) return std::nullopt;
            *text = *v;
        } else if (arg == "--demo") {
            auto v = value();
            if (!v) return std::nullopt;
            auto n = ParseInt(*v, 0, kMaxDemoPlayers);
            if (!n) {
                error = "--demo wants a count from 0 to " + std::to_string(kMaxDemoPlayers);
                return std::nullopt;
            }
            o.demoPlayers = *n;
        } else if (arg == "--connections-per-address") {
            auto v = value();
            if (!v) return std::nullopt;
            auto n = ParseInt(*v, 0, kMaxConnectionsPerAddress);
            if (!n) {
                error = "--connections-per-address wants a count from 0 to " +
                        std::to_string(kMaxConnectionsPerAddress);
                return std::nullopt;
            }
            o.connectionsPerAddress = *n;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // Help and version skip the checks below, so they work without a usable account or proxy
    // setting. An unknown option or a malformed value anywhere on the line has already failed by
    // now.
    if (o.help || o.version) return o;
    if (!o.trustedProxy.empty()) {
        // An in6_addr is large enough for either family: inet_pton writes 4 bytes for IPv4 and 16
        // for IPv6. Only the verdict is used; the option stays text.
        in6_addr parsed{};
        if (inet_pton(AF_INET, o.trustedProxy.c_str(), &parsed) != 1 &&
            inet_pton(AF_INET6, o.trustedProxy.c_str(), &parsed) != 1) {
            error = "--trusted-proxy wants an IP address, got " + o.trustedProxy;
            return std::nullopt;
        }
    }
    // Filled in after the loop, so an explicitly empty --data-dir also gets the default.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    if (o.accountName.empty() || o.accountName.find(':') != std::string::npos) {
        error = "the account name must be non-empty and hold no ':'";
        return std::nullopt;
    }
    // A named file wins over the environment, which is not consulted even when the file turns out
    // to be empty.
    if (!passwordFile.empty()) {
        std::ifstream in(passwordFile, std::ios::binary);
        if (!in) {
            error = "cannot read the password file " + passwordFile;
            return std::nullopt;
        }
        std::stringstream text;
        text << in.rdbuf();
        o.accountPassword = TrimEnd(text.str());
    } else if (environmentPassword) {
        o.accountPassword = TrimEnd(environmentPassword);
    }
    // Empty is an error only when a source was given. With neither, the password stays empty and
    // parsing succeeds, which tells the caller to use the one in the data folder.
    if (o.accountPassword.empty() && (!passwordFile.empty() || environmentPassword)) {
        error = std::string("the account password given by --password-file or ") + kPasswordVariable +
                " is empty";
        return std::nullopt;
    }
    return o;
}

bool ServiceOptions::LoadOrMakePassword(const std::string& dataDir, std::string& password, std::string& path,
                                        std::string& error) {
    // Set before anything can fail, so the caller can name the file in either outcome.
    path = dataDir + "/password";
    if (std::ifstream in(path, std::ios::binary); in) {
        std::stringstream text;
        text << in.rdbuf();
        password = TrimEnd(text.str());
        // A missing file, or one with nothing but blanks in it, goes on to have a new password
        // made.
        if (!password.empty()) return true;
    }
    // 16 random bytes become 32 hex characters.
    auto made = ServiceCrypto::RandomHex(16);
    if (!made) {
        error = "cannot make an account password";
        return false;
    }
    std::string reason;
    if (!DurableFile::Write(path, *made + "\n", DurableFile::kPrivate, reason)) {
        error = "cannot write the password file " + path + " (" + reason + ")";
        return false;
    }
    // Handed out only after the file is written; otherwise the service could run with a password
    // that the next start wouldn't find.
    password = *made;
    return true;
}
