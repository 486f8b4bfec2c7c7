/*
 * Turns the command line into an AppOptions value by way of a table of option specs. Parse splits
 * each argument into a name and an optional inline value, looks the name up in the table and lets
 * that row's function check the value and store it. Specs is built on first use and shared by
 * later calls. Parsing stops at the first bad argument with a message in error, so the options are
 * complete only when Parse returns true. Rules that span several options, such as a LAN bot
 * needing a room, are left to the caller.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <functional>

namespace {
// Accepts a number only when it fills the whole text. std::from_chars takes no leading space or
// plus sign, reports overflow through ec, and stops at the first foreign character, so "12x"
// leaves p before end and is refused. In that case out has already been set to 12, so callers
// parse into a local first when a failure must leave the option alone.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// One row of the option table. takesValue tells Parse whether to fetch a value or refuse one; a
// flag's function gets an empty string.
struct OptionSpec {
    const char* name;
    bool takesValue;
    // Returns false when the value is malformed.
    std::function<bool(AppOptions&, const std::string&)> apply;
};

// The table lives in a function-local static, so the pointers Parse takes into it stay valid. The
// flag rows return the assignment itself, which yields true and so counts as success.
const std::vector<OptionSpec>& Specs() {
    static const std::vector<OptionSpec> specs = {
        {"--headless", false, [](AppOptions& o, const std::string&) { return o.headless = true; }},
        {"--data-dir", true,
         [](AppOptions& o, const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--seed", true,
         [](AppOptions& o, const std::string& v) {
             // An unsigned target makes from_chars refuse a minus sign, so "-1" is malformed
             // instead of wrapping round to a huge seed.
             uint64_t s = 0;
             if (!ParseNumber(v, s)) return false;
             o.seed = s;
             return true;
         }},
        {"--frames", true,
         [](AppOptions& o, const std::string& v) {
             long n = 0;
             // Zero is allowed and means that no frame is run; it differs from leaving the option
             // out, which keeps frames empty.
             if (!ParseNumber(v, n) || n < 0) return false;
             o.frames = n;
             return true;
         }},
        {"--scene", true,
         [](AppOptions& o, const std::string& v) {
             int n = 0;
             // Text that is wholly a number is an index, anything else a name: "2" sets
             // sceneIndex, "2b" sets sceneName. Each branch clears the other field, so the last
             // --scene given wins and the two are never both set.
             if (ParseNumber(v, n)) {
                 if (n < 0) return false;
                 o.sceneIndex = n;
                 o.sceneName.clear();
             } else {
                 o.sceneIndex.reset();
                 o.sceneName = v;
             }
             return !v.empty();
         }},
        {"--set", true,
         [](AppOptions& o, const std::string& v) {
             // Only the shape is checked here: there must be a key before the first '='. "a.b="
             // passes with an empty value, "=1" does not. Repeats are kept in order.
             auto eq = v.find('=');
             if (eq == std::string::npos || eq == 0) return false;
             o.sets.push_back(v);
             return true;
         }},
        {"--window", true,
         [](AppOptions& o, const std::string& v) {
             auto x = v.find('x');
             int w = 0, h = 0;
             // For "800x600" the x is at 3, so the halves are "800" and "600". A second x, as in
             // "800x600x2", stays in the height and makes it malformed.
             if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                 !ParseNumber(v.substr(x + 1), h))
                 return false;
             // Both sides must lie in 64 to 16384, ends included, and the two fields are written
             // only after both have passed.
             if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
             o.windowWidth = w;
             o.windowHeight = h;
             return true;
         }},
        {"--fullscreen", false, [](AppOptions& o, const std::string&) { return o.fullscreen = true; }},
        {"--screenshot", true,
         [](AppOptions& o, const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--autoplay", false, [](AppOptions& o, const std::string&) { return o.autoplay = true; }},
        {"--room", true,
         [](AppOptions& o, const std::string& v) {
             o.room = v;
             return !v.empty();
         }},
        {"--host", true,
         [](AppOptions& o, const std::string& v) {
             o.host = v;
             return v == "none" || v == "demo";
         }},
        {"--script", true,
         [](AppOptions& o, const std::string& v) {
             o.script = v;
             return !v.empty();
         }},
        {"--today", true,
         [](AppOptions& o, const std::string& v) {
             Calendar::Date d{};
             // The length test comes first, as it makes the fixed positions of the dashes and
             // digits valid to read. "2024-2-05" has 9 characters and is refused; months and days
             // need two digits.
             if (v.size() != 10 || v[4] != '-' || v[7] != '-' || !ParseNumber(v.substr(0, 4), d.year) ||
                 !ParseNumber(v.substr(5, 2), d.month) || !ParseNumber(v.substr(8, 2), d.day) ||
                 !Calendar::IsValid(d))
                 return false;
             o.today = d;
             return true;
         }},
        {"--help", false, [](AppOptions& o, const std::string&) { return o.help = true; }},
        {"--version", false, [](AppOptions& o, const std::string&) { return o.version = true; }},
    };
    return specs;
}
}  // namespace

bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    // Starts from the defaults, so nothing from an earlier call survives in out.
    out = AppOptions{};
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Only the first '=' splits, so "--set=a=b" gives the name "--set" and the value "a=b".
        // Arguments without the leading dashes stay whole.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // --autoplay takes an optional mode word.
        if (arg == "--autoplay" && (inlineValue || (i + 1 < argc && argv[i + 1][0] != '-'))) {
            out.autoplay = true;
            out.autoplayMode = inlineValue ? value : argv[++i];
            if (out.autoplayMode != "lan-host" && out.autoplayMode != "lan-join") {
                error = "bad value for --autoplay: " + out.autoplayMode;
                return false;
            }
            continue;
        }
        const OptionSpec* spec = nullptr;
        for (auto& s : Specs())
            if (arg == s.name) spec = &s;
        if (!spec) {
            error = "unknown option: " + std::string(argv[i]);
            return false;
        }
        if (spec->takesValue && !inlineValue) {
            // The next argument is taken whatever it looks like, so "--seed --headless" fails as a
            // bad seed.
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            value = argv[++i];
        } else if (!spec->takesValue && inlineValue) {
            error = arg + " takes no value";
            return false;
        }
        if (!spec->apply(out, value)) {
            error = "bad value for " + arg + ": " + value;
            return false;
        }
    }
    return true;
}

// This text is written by hand and not made from the table, so a new option or a changed default
// must be entered here too.
std::string AppOptions::Usage() {
    return "usage: bowling [--headless] [--data-dir DIR] [--seed N] [--frames N] [--scene N|NAME]\n"
           "               [--set KEY=VALUE]... [--window WxH] [--fullscreen] [--screenshot FILE]\n"
           "               [--autoplay [lan-host|lan-join] [--room NAME]] [--host none|demo]\n"
           "               [--script FILE] [--today YYYY-MM-DD]\n"
           "               [--help] [--version]\n"
           "  --headless        no window, sound or devices; a virtual clock of 1/60 s a frame\n"
           "  --data-dir DIR    data folder (save file, settings.json, log.txt)\n"
           "                    default $XDG_DATA_HOME/pinfall or ~/.local/share/pinfall\n"
           "  --seed N          seed of the game's random numbers (default: from the clock); a\n"
           "                    headless run replays exactly, a windowed one follows the display's\n"
           "                    real frame times\n"
           "  --frames N        run N frames, then exit\n"
           "  --scene N|NAME    first scene, by build index or name (default 0, the lobby)\n"
           "  --set KEY=VALUE   override a setting of settings.json for this run (an unknown key or a\n"
           "                    value of the wrong type is reported on stderr)\n"
           "  --window WxH      window size (default 540x960); F11 toggles full screen\n"
           "  --fullscreen      start in full screen\n"
           "  --screenshot FILE write the last frame as a PNG when the run ends\n"
           "  --autoplay        with --scene 1: a bot plays one whole game, prints each throw and the\n"
           "                    card, leaves to the lobby and exits\n"
           "  --autoplay lan-host|lan-join --room NAME\n"
           "                    a bot creates (or finds and joins) the LAN room NAME from the lobby\n"
           "                    and plays one whole match with the other copy of the game\n"
           "  --host none|demo  who answers adverts, payments and logins: nobody (default), or a\n"
           "                    desktop demo (adverts are short panels, payments charge nothing)\n"
           "  --script FILE     drive the screens from FILE, one command a line: tap PATH, wait SECONDS,\n"
           "                    key NAME (Back, F12, ...), dump, shot FILE, quit; a tap that finds\n"
           "                    nothing to tap ends the run with status 3\n"
           "  --today DATE      the calendar date of this run, as YYYY-MM-DD (the daily check-in)\n"
           "  --help            this text\n"
           "  --version         the program's version\n";
}
