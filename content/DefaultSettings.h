#pragma once
#include <nlohmann/json.hpp>

// Every setting the game knows, with its default. settings.json is created from this on first
// start, and keys added in a later version are filled in on the next start.
nlohmann::json DefaultSettings();
