/*
 * Keeps what a graphic last appended and replays it while nothing it depends on has changed. Draw
 * refills the copy through Populate when the rectangle, placing or alpha differs, or when a setter
 * has cleared the valid flag.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

Graphic::~Graphic() {
    RectTransform::CountChange();
}

void Graphic::DrawChanged() {
    drawn_.valid = false;
    RectTransform::CountChange();
}

namespace {
// Exact comparison on purpose: even a tiny move must redo the draw, as the kept vertices are
// already in screen space.
bool Same(const Affine2D& m, const Affine2D& n) {
    return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
}
}  // namespace

void Graphic::Draw(DrawList2D& list, const Rect& rect, const Affine2D& toScreen, float alpha) const {
    Drawn& d = drawn_;
    if (!d.valid || !(d.rect == rect) || !Same(d.toScreen, toScreen) || d.alpha != alpha) {
        d.list.Clear();
        Populate(d.list, rect, toScreen, alpha);
        d.rect = rect;
        d.toScreen = toScreen;
        d.alpha = alpha;
        d.valid = true;
    }
    // A graphic appends one run of triangles or one text; anything else is appended afresh.
    const DrawList2D& own = d.list;
    // An empty result is kept too, so an invisible graphic isn't populated again each time.
    if (own.commands.empty()) return;
    if (own.commands.size() == 1 && own.commands[0].kind == DrawCmd2D::Kind::Text) {
        list.AddText(own.commands[0].text);
    } else if (own.commands.size() == 1) {
        list.AddTriangles(own.commands[0].texture, own.vertices, own.indices);
    } else {
        Populate(list, rect, toScreen, alpha);
    }
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}
