#include "engine/ui/Text.h"

#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"

void Text::Populate(DrawList2D& list, const Rect& rect, const Affine2D& toScreen, float alpha) const {
    Color c = DrawColor(alpha);
    if (text_.empty() || c.a <= 0) return;
    TextRun run;
    run.text = text_;
    run.fontSize = fontSize_ * toScreen.uniformScale();
    run.box = RectTransform::BoundsOf(rect, toScreen);
    run.alignment = alignment_;
    run.color = c;
    run.richText = richText_;
    run.bold = bold_;
    run.wrap = wrap_;
    run.lineSpacing = lineSpacing_;
    list.AddText(run);
}

Vector2 Text::PreferredSize() const {
    float size = static_cast<float>(fontSize_);
    float width = TextLayout::Measure(text_, size, richText_, 0, lineSpacing_, bold_).x;
    RectTransform* rt = rectTransform();
    float wrapAt = wrap_ && rt ? rt->size().x : 0;
    float height = TextLayout::Measure(text_, size, richText_, wrapAt, lineSpacing_, bold_).y;
    return {width, height};
}
