#pragma once
#include <array>

#include "core/EventsManage.h"
#include "engine/assets/Texture2D.h"
#include "engine/runtime/Component.h"

class Image;

// The small on-screen picture of the rack: one image per pin, greyed when the pin falls
// (BottleDown) and all standing again for a new rack (BottleRestAll). It does not follow BottleClear
// or BottleReset, so between two throws of a frame it still shows the first throw's pins down.
// The single-player and LAN diagrams are faces over it.
class PinDiagram : public Component {
public:
    static constexpr int kPinCount = 10;

    std::array<Image*, kPinCount> bottleImage{};  // by pin index
    Sprite bottleOn;                              // a standing pin
    Sprite bottleOff;                             // a fallen pin

    // `data` is the fallen pin's index; another payload or an index outside the rack is ignored.
    virtual void BottleDown(const EventData& data);
    // Every pin standing.
    void BottleReset(const EventData& data);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Show(int i, const Sprite& sprite);
};
