#pragma once
#include <cstdint>
#include <vector>

class Component;

// The enabled components of one scene, one list per frame phase, each in the order the frame loop
// calls them (objects in scene order, then components in the order they were added). A component
// joins when its OnEnable runs and leaves when its OnDisable runs (destroying disables first); it
// leaves the start list once started and a phase's list the first time the base class's empty
// hook runs for it, which means it has nothing to do in that phase. The frame loop walks copies,
// so hooks may change the lists freely.
class Behaviours {
public:
    enum Phase : uint8_t { kStart = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8 };

    void Add(Component* c);
    void Remove(Component* c);
    void Drop(Component* c, Phase phase);
    // After the scene's objects were put in another order.
    void Resort();
    // Appends the listed components of one phase to `out`, in calling order.
    void AppendTo(Phase phase, std::vector<Component*>& out) const;

private:
    std::vector<Component*>& List(Phase phase);
    std::vector<Component*> start_, fixed_, update_, late_;
};
