#include "engine/ui/UIRenderer.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITreeState.h"

namespace {
void Draw(DrawList2D& list, const UITreeState& s, GameObject* go) {
    if (s.alpha <= 0) return;
    auto* mask = go->GetComponent<Mask>();
    bool hideOwn = mask && mask->enabled() && !mask->showMaskGraphic();
    if (!hideOwn &&
        !(s.clipped && !UITreeState::Overlaps(s.clip, RectTransform::BoundsOf(s.localRect, s.toScreen)))) {
        if (s.clipped) list.PushClip(s.clip);
        for (Graphic* g : go->GetComponents<Graphic>())
            if (g->enabled()) g->Populate(list, s.localRect, s.toScreen, s.alpha);
        if (s.clipped) list.PopClip();
    }
    for (Transform* child : go->transform()->children()) {
        UITreeState cs;
        if (UITreeState::Enter(s, child->gameObject(), &cs)) Draw(list, cs, child->gameObject());
    }
}
}  // namespace

void UIRenderer::Build(DrawList2D& list) {
    list.Clear();
    Append(list);
}

void UIRenderer::Append(DrawList2D& list) {
    Canvas::UpdateAllLayouts();
    for (Canvas* c : Canvas::RootCanvases()) {
        UITreeState root;
        if (UITreeState::Root(c->gameObject, &root)) Draw(list, root, c->gameObject);
    }
}
