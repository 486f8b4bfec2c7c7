/*
 * Keeps the per-phase lists sorted at all times, so components are added and removed by binary
 * search. This holds only while the sort keys, the object's order and the component's sequence,
 * stay put; whoever changes the order of objects has to call Resort before the next Add, Remove or
 * Drop.
 */
#include "engine/runtime/Behaviours.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"

namespace {
bool Before(const Component* a, const Component* b) {
    const uint64_t oa = a->gameObject->order(), ob = b->gameObject->order();
    return oa != ob ? oa < ob : a->sequence() < b->sequence();
}

void Insert(std::vector<Component*>& list, Component* c) {
    list.insert(std::upper_bound(list.begin(), list.end(), c, Before), c);
}

// Finds the component by its keys, not its address, and does nothing if it is not there.
void Erase(std::vector<Component*>& list, Component* c) {
    auto it = std::lower_bound(list.begin(), list.end(), c, Before);
    if (it != list.end() && *it == c) list.erase(it);
}
}  // namespace

std::vector<Component*>& Behaviours::List(Phase phase) {
    switch (phase) {
        case kStart:
            return start_;
        case kFixedUpdate:
            return fixed_;
        case kUpdate:
            return update_;
        case kLateUpdate:
            break;
    }
    return late_;
}

void Behaviours::Add(Component* c) {
    for (Phase p : {kStart, kFixedUpdate, kUpdate, kLateUpdate})
        if (c->phases_ & p) Insert(List(p), c);
}

void Behaviours::Remove(Component* c) {
    for (Phase p : {kStart, kFixedUpdate, kUpdate, kLateUpdate})
        if (c->phases_ & p) Erase(List(p), c);
}

// Clearing the bit is what lasts: Add skips the phase from then on, even after a disable and
// enable. For kUpdate, 0xF becomes 0xB.
void Behaviours::Drop(Component* c, Phase phase) {
    if (!(c->phases_ & phase)) return;
    if (c->listed_) Erase(List(phase), c);
    c->phases_ &= static_cast<uint8_t>(~phase);
}

void Behaviours::Resort() {
    for (auto* list : {&start_, &fixed_, &update_, &late_}) std::sort(list->begin(), list->end(), Before);
}

// The cast is only there to reuse List; nothing is changed.
void Behaviours::AppendTo(Phase phase, std::vector<Component*>& out) const {
    const auto& list = const_cast<Behaviours*>(this)->List(phase);
    out.insert(out.end(), list.begin(), list.end());
}
