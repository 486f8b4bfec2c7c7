/*
 * Builds presets of anchors, pivot, position and size, and writes them to a RectTransform through
 * its setters.
 */
#include "engine/ui/Placement.h"

#include "engine/ui/RectTransform.h"

Placement Placement::Fill(float inset) {
    Placement p;
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};
    // The size adds to the anchors' span: inset 10 in a parent 200 wide gives 180, and the default
    // central pivot keeps both margins equal.
    p.size = {-2 * inset, -2 * inset};
    return p;
}

Placement Placement::Center(Vector2 size, Vector2 position) {
    Placement p;
    p.size = size;
    p.position = position;
    return p;
}

Placement Placement::At(Vector2 anchor, Vector2 position, Vector2 size) {
    Placement p;
    p.anchorMin = p.anchorMax = p.pivot = anchor;
    p.position = position;
    p.size = size;
    return p;
}

void Placement::ApplyTo(RectTransform* rt) const {
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
}
