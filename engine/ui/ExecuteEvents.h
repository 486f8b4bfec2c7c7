#pragma once
#include "engine/runtime/GameObject.h"

// Finds and calls pointer handlers on objects.
class ExecuteEvents {
public:
    // The handlers of kind H on go (enabled components of an active object).
    template <class H>
    static std::vector<H*> Handlers(GameObject* go) {
        std::vector<H*> out;
        if (!go || go->isDestroyed() || !go->activeInHierarchy()) return out;
        for (auto& c : go->components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && c->enabled()) out.push_back(h);
        return out;
    }

    // The first object from go up its parents with a handler of kind H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (; go; go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr)
            if (!Handlers<H>(go).empty()) return go;
        return nullptr;
    }

    // Calls f on each H handler of go; false when there was none.
    template <class H, class F>
    static bool Execute(GameObject* go, F f) {
        std::vector<H*> hs = Handlers<H>(go);
        for (H* h : hs) f(*h);
        return !hs.empty();
    }
};
