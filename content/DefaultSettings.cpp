#include "content/DefaultSettings.h"

nlohmann::json DefaultSettings() {
    nlohmann::json s = nlohmann::json::object();
    // Each subsystem adds its keys below, one block each.

    // Saved data and catalogue: the folder holding catalogue.json (empty: the source tree's content/).
    s["content.dir"] = "";
    return s;
}
