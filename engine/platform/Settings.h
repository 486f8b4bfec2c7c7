#pragma once
#include <nlohmann/json.hpp>
#include <string>

// The player's settings file, settings.json in the data folder. Created with the defaults on first
// start; keys missing from an older file are filled from the defaults; `--set KEY=VALUE` overrides a
// key for this run only (the override is not written back).
class Settings {
public:
    // Loads (or creates) `path`, merging `defaults` under what the file already holds. A file that
    // must be written (created, or given missing keys) is written in the background; Flush waits.
    static void Init(const std::string& path, const nlohmann::json& defaults);
    // Waits until the file Init writes is on the disk (or its write failed).
    static void Flush();
    // "KEY=VALUE": VALUE is parsed as JSON when it parses (numbers, true/false), else kept as text;
    // a key that holds text takes VALUE as text whatever it looks like. A key the settings do not
    // hold is applied with a warning; a value of another type than the key's (text for a number, a
    // number for a switch) is refused with a warning and the key keeps its value. The warning, if
    // any, goes to `warning`. Returns false on a malformed override.
    static bool ApplyOverride(const std::string& keyEqualsValue, std::string* warning = nullptr);
    // Writes a key to the file (used for values the game generates, such as a fresh password).
    static void SetAndSave(const std::string& key, const nlohmann::json& value);
    static void Reset();  // forget everything (tests)

    static bool Has(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static bool GetBool(const std::string& key, bool fallback = false);
    static const nlohmann::json& All();
};
