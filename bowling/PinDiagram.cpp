/*
 * Listens for pin events while enabled and redraws the pin pictures from them: the BottleDown
 * payload picks one image to turn to bottleOff, and BottleRestAll puts bottleOn back on every
 * assigned image. OnDisable binds the same method and object pairs as OnEnable, so a handler added
 * to one must be added to the other.
 */
#include "bowling/PinDiagram.h"

#include "engine/ui/Image.h"

void PinDiagram::OnEnable() {
    auto* events = EventsManage::GetInstance();
    events->AttachEvent(EventsKey::BottleDown,
                        EventsManage::CommonEvent::Bind<&PinDiagram::BottleDown>(this));
    events->AttachEvent(EventsKey::BottleRestAll,
                        EventsManage::CommonEvent::Bind<&PinDiagram::BottleReset>(this));
}

void PinDiagram::OnDisable() {
    auto* events = EventsManage::GetInstance();
    events->DetachEvent(EventsKey::BottleDown,
                        EventsManage::CommonEvent::Bind<&PinDiagram::BottleDown>(this));
    events->DetachEvent(EventsKey::BottleRestAll,
                        EventsManage::CommonEvent::Bind<&PinDiagram::BottleReset>(this));
}

void PinDiagram::BottleDown(const EventData& data) {
    if (const auto* i = std::get_if<int32_t>(&data)) Show(*i, bottleOff);
}

void PinDiagram::BottleReset(const EventData&) {
    for (int i = 0; i < kPinCount; ++i) Show(i, bottleOn);
}

void PinDiagram::Show(int i, const Sprite& sprite) {
    if (i < 0 || i >= kPinCount || !bottleImage[i]) return;
    bottleImage[i]->SetSprite(sprite);
}
