#include "engine/platform/Settings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/platform/Debug.h"

namespace {
struct SettingsState {
    std::mutex mutex;
    std::string path;
    nlohmann::json stored = nlohmann::json::object();     // what the file holds
    nlohmann::json effective = nlohmann::json::object();  // stored plus this run's overrides
};
SettingsState& State() {
    static SettingsState s;
    return s;
}

void WriteFile(const std::string& path, const nlohmann::json& j) {
    if (path.empty()) return;
    std::string tmp = path + ".tmp";
    std::error_code ignored;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Debug::LogWarning("settings: cannot write " + path);
            return;
        }
        out << j.dump(2) << "\n";
    }
    // The file holds the profile service password: readable by its owner only.
    std::filesystem::permissions(tmp,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ignored);
    std::rename(tmp.c_str(), path.c_str());
}
}  // namespace

void Settings::Init(const std::string& path, const nlohmann::json& defaults) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.path = path;
    nlohmann::json file = nlohmann::json::object();
    bool exists = false;
    if (std::ifstream in(path, std::ios::binary); in) {
        exists = true;
        std::stringstream ss;
        ss << in.rdbuf();
        file = nlohmann::json::parse(ss.str(), nullptr, false);
        if (!file.is_object()) {
            Debug::LogWarning("settings: " + path + " is not a JSON object; using the defaults");
            file = nlohmann::json::object();
        }
    }
    bool changed = !exists;
    for (auto& [k, v] : defaults.items()) {
        if (!file.contains(k)) {
            file[k] = v;
            changed = true;
        }
    }
    s.stored = file;
    s.effective = file;
    if (changed) WriteFile(path, file);
}

bool Settings::ApplyOverride(const std::string& kv, std::string* warning) {
    auto eq = kv.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    std::string key = kv.substr(0, eq);
    std::string text = kv.substr(eq + 1);
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded() || value.is_object() || value.is_array()) value = text;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto known = s.effective.find(key);
    std::string problem;
    if (known == s.effective.end()) {
        problem = "unknown setting " + key + " (applied as given)";
    } else if (known->is_string()) {
        value = text;
    } else if (known->is_boolean() != value.is_boolean() || known->is_number() != value.is_number()) {
        problem = "setting " + key + " takes " + (known->is_boolean() ? "true or false" : "a number") +
                  ", not \"" + text + "\"; it stays " + known->dump();
    }
    if (warning) *warning = problem;
    if (problem.empty() || known == s.effective.end()) s.effective[key] = value;
    return true;
}

void Settings::SetAndSave(const std::string& key, const nlohmann::json& value) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.stored[key] = value;
    s.effective[key] = value;
    WriteFile(s.path, s.stored);
}

void Settings::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.path.clear();
    s.stored = nlohmann::json::object();
    s.effective = nlohmann::json::object();
}

bool Settings::Has(const std::string& key) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.effective.contains(key);
}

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
    return it->get<int>();
}

float Settings::GetFloat(const std::string& key, float fallback) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.effective.find(key);
    if (it == s.effective.end() || !it->is_number()) return fallback;
    return it->get<float>();
}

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
