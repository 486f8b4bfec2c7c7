/*
 * Runs one gesture at a time through Press, Move and Release, which share data_. Process first
 * nulls pointers to destroyed objects, then picks the step; an ending gesture gets a last Move
 * before its Release, so a drag sees the final position. The press and drag handlers are found
 * once, at the press, and later steps call those same objects. Only the click looks again at what
 * lies under the pointer.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UIRaycaster.h"

namespace {
// A gesture can outlive the objects it touched (a press held while a screen is torn down).
bool Alive(GameObject* go) {
    // go is dereferenced only once a scene's list is seen to hold it, so a stale pointer is
    // compared but not followed.
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::persistentScene()}) {
        if (!s) continue;
        for (auto& o : s->objects())
            if (o.get() == go) return !go->isDestroyed();
    }
    return false;
}
}  // namespace

GameObject* PointerRouter::Process(const PointerSample& s) {
    if (down_) DropDestroyed();
    if (down_ && (s.released || !s.held)) {
        // The gesture in progress ended; with the pointer held again, a new one began after it.
        Move(s.position);
        GameObject* clicked = Release(s.position);
        // Release must come first: it clears data_ and down_ and would wipe the new gesture.
        if (s.pressed && s.held) Press(s.position);
        return clicked;
    }
    if (s.pressed && !down_) {
        Press(s.position);
        // Down and up between two frames: a tap.
        return s.held ? nullptr : Release(s.position);
    }
    if (down_) Move(s.position);
    return nullptr;
}

void PointerRouter::DropDestroyed() {
    for (GameObject** go :
         {&data_.pointerCurrentRaycast, &data_.rawPointerPress, &data_.pointerPress, &data_.pointerDrag})
        if (*go && !Alive(*go)) *go = nullptr;
}

void PointerRouter::Press(Vector2 p) {
    data_ = {};
    data_.position = data_.pressPosition = p;
    down_ = true;
    GameObject* hit = UIRaycaster::Raycast(p);
    data_.pointerCurrentRaycast = data_.rawPointerPress = hit;
    data_.eligibleForClick = true;

    // A down handler takes precedence. Without one the click handler is kept as the press, so that
    // Release can still match it.
    GameObject* press = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
    if (press)
        ExecuteEvents::Execute<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(data_); });
    else
        press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    data_.pointerPress = press;

    data_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (data_.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data_.pointerDrag, [&](auto& h) { h.OnInitializePotentialDrag(data_); });
}

void PointerRouter::Move(Vector2 p) {
    data_.delta = p - data_.position;
    data_.position = p;
    // Distance counts from the press, not from the last sample: with a threshold of 10, a press at
    // (0, 0) starts dragging at (6, 8).
    if (data_.pointerDrag && !data_.dragging && (p - data_.pressPosition).magnitude() >= dragThreshold) {
        ExecuteEvents::Execute<IBeginDragHandler>(data_.pointerDrag, [&](auto& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
    }
    if (!data_.dragging) return;
    // When another object takes the drag, the pressed one gets its up now and is forgotten, so
    // Release doesn't send a second. An object that is both keeps its press until Release.
    if (data_.pointerPress && data_.pointerPress != data_.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(data_.pointerPress, [&](auto& h) { h.OnPointerUp(data_); });
        data_.pointerPress = nullptr;
    }
    data_.eligibleForClick = false;
    if (data_.delta.x != 0 || data_.delta.y != 0)
        ExecuteEvents::Execute<IDragHandler>(data_.pointerDrag, [&](auto& h) { h.OnDrag(data_); });
}

GameObject* PointerRouter::Release(Vector2 p) {
    GameObject* hit = UIRaycaster::Raycast(p);
    data_.pointerCurrentRaycast = hit;
    GameObject* clicked = nullptr;
    if (GameObject* press = data_.pointerPress) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data_); });
        // Leaving the object and coming back still clicks if no drag began. A press taken by a
        // down handler clicks only if that same object is also the click handler found here.
        if (data_.eligibleForClick && press == ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) &&
            ExecuteEvents::Execute<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(data_); }))
            clicked = press;
    }
    if (data_.pointerDrag && data_.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data_.pointerDrag, [&](auto& h) { h.OnEndDrag(data_); });
    data_ = {};
    down_ = false;
    return clicked;
}
