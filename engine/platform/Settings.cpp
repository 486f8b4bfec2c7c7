#include "engine/platform/Settings.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

#include "engine/platform/DamagedCopy.h"
#include "engine/platform/Debug.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/SafeJson.h"

namespace {
// No settings file the game writes comes near this.
constexpr size_t kMaxFileSize = size_t{1} << 20;

struct SettingsState {
    std::mutex mutex;
    std::string path;
    bool writable = true;  // false when a file stands there that cannot be read: it is left alone
    nlohmann::json stored = nlohmann::json::object();     // what the file holds
    nlohmann::json effective = nlohmann::json::object();  // stored plus this run's overrides
    std::thread writer;  // the write Init started, if it may still be under way
    ~SettingsState() {
        if (writer.joinable()) writer.join();
    }
};
SettingsState& State() {
    static SettingsState s;
    return s;
}

// The caller holds the mutex. An empty path means settings in memory only. A failed save is
// logged, not returned, and the values in memory stay changed.
void WriteFile(const SettingsState& s, const nlohmann::json& j) {
    if (s.path.empty()) return;
    if (!s.writable) {
        Debug::LogError("settings: not saved: " + s.path +
                        " could not be read at start and is left as it is");
        return;
    }
    // The replace handler below swaps invalid UTF-8 for a substitute character; by default dump
    // would throw on it.
    std::string error;
    // The file holds the profile service password: readable by its owner only, from its creation.
    if (!DurableFile::Write(s.path, j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                            DurableFile::kPrivate, error))
        Debug::LogError("settings: could not save " + s.path + " (" + error + "); the previous file is kept");
}

// What the file holds, or an empty object (logged) when it is missing, unreadable or damaged.
nlohmann::json ReadFile(SettingsState& s, bool& exists) {
    std::string text, error;
    const auto read = DurableFile::Read(s.path, text, error, kMaxFileSize);
    // An unreadable file still exists: only a missing one is a reason in itself for Init to write.
    exists = read != DurableFile::ReadResult::Missing;
    if (read == DurableFile::ReadResult::Unreadable) {
        s.writable = false;
        Debug::LogError("settings: cannot read " + s.path + " (" + error +
                        "); this run uses the default settings and leaves the file alone");
        return nlohmann::json::object();
    }
    if (read == DurableFile::ReadResult::Missing) return nlohmann::json::object();
    nlohmann::json file;
    if (!SafeJson::Parse(text, file, error)) {
        error = "it is not JSON: " + error;
    } else if (!file.is_object()) {
        error = "it is not a JSON object";
    } else {
        return file;
    }
    // Kept aside before the defaults are written over it; left alone when it cannot be.
    if (!DamagedCopy::Keep(s.path, error + "; the default settings are used")) s.writable = false;
    // With nothing loaded, Init fills in every default and tries to save; WriteFile refuses if
    // writable was cleared above.
    return nlohmann::json::object();
}
}  // namespace

void Settings::Flush() {
    auto& s = State();
    if (s.writer.joinable()) s.writer.join();
}

void Settings::Init(const std::string& path, const nlohmann::json& defaults) {
    Flush();
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.path = path;
    s.writable = true;
    // The game holds its data folder's lock: nobody else is writing there.
    if (!path.empty()) DurableFile::RemoveStaleTemporaries(path);
    bool exists = false;
    nlohmann::json file = path.empty() ? nlohmann::json::object() : ReadFile(s, exists);
    bool changed = !exists;
    for (auto& [k, v] : defaults.items()) {
        if (!file.contains(k)) {
            file[k] = v;
            changed = true;
        }
    }
    s.stored = file;
    s.effective = file;
    // Nothing in this run reads the file back, so the start does not wait for it to reach the
    // disk: it is written on a thread of its own, with what the settings hold when it runs.
    if (changed)
        s.writer = std::thread([&s] {
            std::lock_guard lock(s.mutex);
            WriteFile(s, s.stored);
        });
}

// Splits at the first equals sign, so "a=b=c" sets a to "b=c". "=x" has no key and is malformed;
// "a=" is accepted with empty text.
bool Settings::ApplyOverride(const std::string& kv, std::string* warning) {
    auto eq = kv.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    std::string key = kv.substr(0, eq);
    std::string text = kv.substr(eq + 1);
    nlohmann::json value;
    std::string error;
    // Objects and arrays are kept as their raw text, so an override holds a single plain value.
    if (!SafeJson::Parse(text, value, error) || value.is_object() || value.is_array()) value = text;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto known = s.effective.find(key);
    std::string problem;
    if (known == s.effective.end()) {
        problem = "unknown setting " + key + " (applied as given)";
    } else if (known->is_string()) {
        // A text setting given 1234 keeps "1234", not the number.
        value = text;
    } else if (known->is_boolean() != value.is_boolean() || known->is_number() != value.is_number()) {
        // Reached when just one of the two is a boolean, or just one is a number: "loud" for 0.5
        // is refused, while 1 for 0.5 passes.
        problem = "setting " + key + " takes " + (known->is_boolean() ? "true or false" : "a number") +
                  ", not \"" + text + "\"; it stays " + known->dump();
    }
    // Written even without a problem, so an older text in the caller's string is cleared.
    if (warning) *warning = problem;
    if (problem.empty() || known == s.effective.end()) s.effective[key] = value;
    // True also for a refused value; only the warning tells the caller.
    return true;
}

// Replaces an override of the same key, too. The stored object is what gets written, so overrides
// of other keys do not slip into the file.
void Settings::SetAndSave(const std::string& key, const nlohmann::json& value) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.stored[key] = value;
    s.effective[key] = value;
    WriteFile(s, s.stored);
}

void Settings::Reset() {
    Flush();
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.path.clear();
    s.writable = true;
    s.stored = nlohmann::json::object();
    s.effective = nlohmann::json::object();
}

bool Settings::Has(const std::string& key) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.effective.contains(key);
}

// Values that are not text come back as JSON text, such as "1.5" or "true".
std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.effective.find(key);
    if (it == s.effective.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

int Settings::GetInt(const std::string& key, int fallback) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.effective.find(key);
    if (it == s.effective.end() || !it->is_number()) return fallback;
    // Out-of-range numbers (and fractions) are not an int: the fallback, never a wrapped value.
    const double v = it->get<double>();
    // 3.0 gives 3; 2.5 and 3e9 give the fallback. The range test is written as a negation so that
    // NaN, which fails every comparison, is turned down before the cast.
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) || v != std::trunc(v))
        return fallback;
    return static_cast<int>(v);
}

float Settings::GetFloat(const std::string& key, float fallback) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.effective.find(key);
    if (it == s.effective.end() || !it->is_number()) return fallback;
    return it->get<float>();
}

// Any number but 0 is true. Of texts only "true" and "1" are; "yes" gives false, not the fallback,
// which is left for missing keys, null, arrays and objects.
bool Settings::GetBool(const std::string& key, bool fallback) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.effective.find(key);
    if (it == s.effective.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    if (it->is_string()) return *it == "true" || *it == "1";
    return fallback;
}

const nlohmann::json& Settings::All() {
    return State().effective;
}
