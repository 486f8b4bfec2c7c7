/*
 * Feeds the mouse to the pointer router each frame, from the most recently enabled event system
 * only.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

EventSystem::~EventSystem() {
    if (current == this) current = nullptr;
}

void EventSystem::OnEnable() {
    current = this;
}

void EventSystem::OnDisable() {
    if (current == this) current = nullptr;
}

void EventSystem::Update() {
    if (current != this) return;
    // Layout runs first so the pointer meets this frame's rectangles.
    Canvas::UpdateAllLayouts();
    Vector3 p = Input::mousePosition();
    router_.dragThreshold = pixelDragThreshold;
    router_.Process(
        {{p.x, p.y}, Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)});
}
