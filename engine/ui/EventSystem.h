#pragma once
#include "engine/runtime/Component.h"
#include "engine/ui/PointerRouter.h"

// Routes the primary pointer (mouse or first touch, from Input) to the UI once a frame, after
// bringing the canvases' layout up to date. One per scene is enough; the last one enabled is
// `current` and the only one that routes.
class EventSystem : public Component {
public:
    static inline EventSystem* current = nullptr;
    float pixelDragThreshold = 10.0f;

    ~EventSystem() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    const PointerRouter& router() const { return router_; }

private:
    PointerRouter router_;
};
