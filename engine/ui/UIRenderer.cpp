/*
 * Append works in two stages: Collect flattens the canvas trees into a list of Calls, then each
 * Call is drawn in order. The list outlives the frame in LastWalk and is rebuilt only when the set
 * of root canvases or the RectTransform change counter differs. The Calls hold raw Graphic
 * pointers, so whatever a Call captures has to move that counter when it changes or goes away.
 */
#include "engine/ui/UIRenderer.h"

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITreeState.h"

namespace {
// One graphic to append, in painter's order, with what the walk found for it.
struct Call {
    const Graphic* graphic;
    Rect rect;
    Affine2D toScreen;
    float alpha;
    bool clipped;
    Rect clip;
};

// The calls of the last walk, kept while nothing the UI draws has changed.
struct Walk {
    bool valid = false;
    uint64_t changes = 0;
    std::vector<Canvas*> canvases;
    std::vector<Call> calls;
};

Walk& LastWalk() {
    static Walk walk;
    return walk;
}

void Collect(std::vector<Call>& calls, const UITreeState& s, GameObject* go) {
    if (s.alpha <= 0) return;
    Mask* mask = s.rect->mask();
    bool hideOwn = mask && mask->enabled() && !mask->showMaskGraphic();
    // Only the object's own graphics are culled here; the children are still walked, as they may
    // lie outside its rectangle.
    if (!hideOwn &&
        !(s.clipped && !UITreeState::Overlaps(s.clip, RectTransform::BoundsOf(s.localRect, s.toScreen)))) {
        for (Graphic* g : s.rect->graphics())
            if (g->enabled()) calls.push_back({g, s.localRect, s.toScreen, s.alpha, s.clipped, s.clip});
    }
    for (Transform* child : go->transform()->children()) {
        UITreeState cs;
        if (UITreeState::Enter(s, child->gameObject(), &cs)) Collect(calls, cs, child->gameObject());
    }
}
}  // namespace

void UIRenderer::Build(DrawList2D& list) {
    list.Clear();
    Append(list);
}

void UIRenderer::Append(DrawList2D& list) {
    // Layout comes first, so the counter compared below already includes what it moved.
    Canvas::UpdateAllLayouts();
    std::vector<Canvas*> canvases = Canvas::RootCanvases();
    Walk& walk = LastWalk();
    if (!walk.valid || walk.changes != RectTransform::changes() || walk.canvases != canvases) {
        walk.calls.clear();
        for (Canvas* c : canvases) {
            UITreeState root;
            if (UITreeState::Root(c->gameObject, &root)) Collect(walk.calls, root, c->gameObject);
        }
        walk.changes = RectTransform::changes();
        walk.canvases = std::move(canvases);
        walk.valid = true;
    }
    for (const Call& c : walk.calls) {
        // The clip is already the intersection of all masks above, so one push per call is enough.
        if (c.clipped) list.PushClip(c.clip);
        c.graphic->Draw(list, c.rect, c.toScreen, c.alpha);
        if (c.clipped) list.PopClip();
    }
}
