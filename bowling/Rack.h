#pragma once
#include <array>

#include "core/EventsManage.h"
#include "engine/math/Vector.h"
#include "engine/runtime/Component.h"

class RackPin;

// The rack's root: the ten pins, their rest poses, and what happens to them between two throws of
// a frame (BottleClear hides the pins counted down, BottleReset stands the others back up exactly).
// The single-player, versus and LAN racks are faces over it.
class Rack : public Component {
public:
    static constexpr int kPinCount = 10;

    std::array<GameObject*, kPinCount> bottles{};         // by pin index, set with the template
    std::array<Vector3, kPinCount> bottlesDefaultVector;  // rest positions relative to the rack
    Vector3 defaultRotation;                              // Euler degrees given to a pin stood up

    // Records the rest positions: the pins' positions relative to the rack, so the record holds
    // wherever the rack itself stands.
    void Init();
    // Hides (and takes out of the simulation) every pin counted down; it stays counted.
    void ClearDownBottle(const EventData& data);
    // Puts every pin not counted back at its rest position with defaultRotation, both relative to
    // the rack.
    void ResetSurplus(const EventData& data);
    // Puts pin i back at its rest pose.
    void StandUp(int i);
    // The fall test of pin i; null for a missing pin.
    RackPin* Pin(int i) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
