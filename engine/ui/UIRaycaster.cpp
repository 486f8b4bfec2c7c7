/*
 * Hit walks each canvas tree depth first, building a fresh UITreeState per level, and tries the
 * children from last to first before the object itself, so the first match ends the search.
 */
#include "engine/ui/UIRaycaster.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITreeState.h"

namespace {
GameObject* Hit(const UITreeState& s, GameObject* go, Vector2 p) {
    // Child clips only narrow this one, so a point outside it rules out the whole branch.
    if (s.clipped && !s.clip.Contains(p)) return nullptr;
    const auto& children = go->transform()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        UITreeState cs;
        if (UITreeState::Enter(s, (*it)->gameObject(), &cs))
            if (GameObject* hit = Hit(cs, (*it)->gameObject(), p)) return hit;
    }
    // Tested after the children, since a child group that ignores its parents may block raycasts
    // again.
    if (!s.blocksRaycasts || !s.toScreen.invertible()) return nullptr;
    bool target = false;
    for (Graphic* g : s.rect->graphics()) target = target || (g->enabled() && g->raycastTarget);
    if (target && s.localRect.Contains(s.toScreen.Inverse().Apply(p))) return go;
    return nullptr;
}
}  // namespace

GameObject* UIRaycaster::Raycast(Vector2 screen) {
    std::vector<Canvas*> canvases = Canvas::RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        UITreeState root;
        if (UITreeState::Root((*it)->gameObject, &root))
            if (GameObject* hit = Hit(root, (*it)->gameObject, screen)) return hit;
    }
    return nullptr;
}
