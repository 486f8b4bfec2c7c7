/*
 * Keeps the pins' starting positions and acts on the two between-throw events, splitting the pins
 * by RackPin::isScore: counted ones are deactivated, the rest go back to the recorded pose. Awake
 * must record before the pins move, since StandUp has no other source for the position.
 */
#include "bowling/Rack.h"

#include "bowling/RackPin.h"
#include "engine/runtime/GameObject.h"

void Rack::Awake() {
    Init();
}

void Rack::OnEnable() {
    auto* events = EventsManage::GetInstance();
    events->AttachEvent(EventsKey::BottleClear,
                        EventsManage::CommonEvent::Bind<&Rack::ClearDownBottle>(this));
    events->AttachEvent(EventsKey::BottleReset, EventsManage::CommonEvent::Bind<&Rack::ResetSurplus>(this));
}

void Rack::OnDisable() {
    auto* events = EventsManage::GetInstance();
    events->DetachEvent(EventsKey::BottleClear,
                        EventsManage::CommonEvent::Bind<&Rack::ClearDownBottle>(this));
    events->DetachEvent(EventsKey::BottleReset, EventsManage::CommonEvent::Bind<&Rack::ResetSurplus>(this));
}

void Rack::Init() {
    for (int i = 0; i < kPinCount; ++i)
        if (bottles[i]) bottlesDefaultVector[i] = bottles[i]->transform()->localPosition();
}

RackPin* Rack::Pin(int i) const {
    if (i < 0 || i >= kPinCount || !bottles[i]) return nullptr;
    return bottles[i]->GetComponent<RackPin>();
}

void Rack::ClearDownBottle(const EventData&) {
    // isScore is left set on a hidden pin, which is why ResetSurplus passes over it instead of
    // moving it. Pin gives null for an empty slot, so both loops skip it.
    for (int i = 0; i < kPinCount; ++i)
        if (RackPin* pin = Pin(i); pin && pin->isScore) bottles[i]->SetActive(false);
}

void Rack::ResetSurplus(const EventData&) {
    for (int i = 0; i < kPinCount; ++i)
        if (RackPin* pin = Pin(i); pin && !pin->isScore) StandUp(i);
}

void Rack::StandUp(int i) {
    if (i < 0 || i >= kPinCount || !bottles[i]) return;
    Transform* t = bottles[i]->transform();
    t->SetLocalPosition(bottlesDefaultVector[i]);
    t->SetLocalRotation(Quaternion::Euler(defaultRotation));
}
