/*
 * Keeps builder functions by name and runs one to make an object; registering a name again
 * replaces its builder.
 */
#include "engine/runtime/Prefabs.h"

#include <map>

#include "engine/platform/Debug.h"

namespace {
// Made on first use, so templates can be registered during static initialisation whatever the file
// order, and never freed.
std::map<std::string, Prefabs::Builder>& Registry() {
    static auto* r = new std::map<std::string, Prefabs::Builder>;
    return *r;
}
}  // namespace

void Prefabs::Register(const std::string& name, Builder build) {
    Registry()[name] = std::move(build);
}

bool Prefabs::Has(const std::string& name) {
    return Registry().count(name) > 0;
}

GameObject* Prefabs::Instantiate(const std::string& name, Transform* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Debug::LogWarning("Prefabs: no template named " + name);
        return nullptr;
    }
    Builder build = it->second;  // a copy: the builder may register templates
    return build(parent);
}

void Prefabs::Clear() {
    Registry().clear();
}
