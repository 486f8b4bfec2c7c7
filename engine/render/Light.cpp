/*
 * Enabling a light adds it to one shared list whose last entry is the active one; disabling or
 * destroying it removes it.
 */
#include "engine/render/Light.h"

#include "engine/render/EnabledList.h"

namespace {
EnabledList<Light>& Lights() {
    static EnabledList<Light> list;
    return list;
}
}  // namespace

Light::~Light() {
    Lights().Remove(this);
}
void Light::OnEnable() {
    Lights().Add(this);
}
void Light::OnDisable() {
    Lights().Remove(this);
}

Light* Light::active() {
    return Lights().items().empty() ? nullptr : Lights().items().back();
}
