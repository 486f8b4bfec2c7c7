/*
 * Tracks the enabled canvases and fits the root ones to the screen. OnEnable and OnDisable
 * maintain one shared list, RootCanvases filters and sorts it, and UpdateAllLayouts lays out the
 * result from back to front. Enabling the first canvas also hooks the UI's drawing into the
 * overlay.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"

namespace {
// Built on first use, so it is ready whenever a canvas first asks for it. The list doesn't own its
// pointers, hence the erase in the destructor.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
long nextOrder = 0;
}  // namespace

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

void Canvas::OnEnable() {
    // The UI joins the renderer's overlay once, when the first canvas appears.
    [[maybe_unused]] static const int overlay = Overlay2D::Add(UIRenderer::Append);
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) {
        // A canvas that is enabled again takes a new number and so moves in front of its equals in
        // sortingOrder.
        order_ = nextOrder++;
        Registry().push_back(this);
    }
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, and a disabled canvas above doesn't count.
    for (Transform* p = transform->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Vector2 Canvas::ScreenSize() {
    return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vector2 screen = ScreenSize();
    auto* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.0f;
    // The size below is divided by this factor, so it must be positive.
    if (scaleFactor_ <= 0) scaleFactor_ = 1.0f;
    // With both anchors in one corner the size delta is the whole size. A 540x960 screen at scale
    // 0.5 gives a 1080x1920 rectangle centred at (270, 480).
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(screen / scaleFactor_);
    rt->SetAnchoredPosition(screen * 0.5f);
    transform->SetLocalScale({scaleFactor_, scaleFactor_, 1});
    transform->SetLocalRotation(Quaternion::identity());
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->order_ < b->order_;
    });
    return out;
}

void Canvas::UpdateAllLayouts() {
    for (Canvas* c : RootCanvases()) c->UpdateLayout();
}
