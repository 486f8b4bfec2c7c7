/*
 * Takes the clip rectangle from the RectTransform's screen bounds, or an empty one without it.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

Rect RectMask2D::ClipRect() const {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt->ScreenBounds() : Rect{};
}
