#include "content/DefaultSettings.h"

nlohmann::json DefaultSettings() {
    nlohmann::json s = nlohmann::json::object();
    // Each subsystem adds its keys below, one block each.
    return s;
}
