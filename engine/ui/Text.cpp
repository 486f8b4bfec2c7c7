/*
 * Turns a label into one TextRun in screen space, and measures the size it would like for layout.
 */
#include "engine/ui/Text.h"

#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"

void Text::Populate(DrawList2D& list, const Rect& rect, const Affine2D& toScreen, float alpha) const {
    Color c = DrawColor(alpha);
    if (text.empty() || c.a <= 0) return;
    TextRun run;
    run.text = text;
    // The run's box is in screen pixels, so the font size must be scaled to match.
    run.fontSize = fontSize * toScreen.uniformScale();
    run.box = RectTransform::BoundsOf(rect, toScreen);
    run.alignment = alignment;
    run.color = c;
    run.richText = richText;
    run.bold = bold;
    run.wrap = wrap;
    run.lineSpacing = lineSpacing;
    list.AddText(run);
}

Vector2 Text::PreferredSize() const {
    float size = static_cast<float>(fontSize);
    float width = TextLayout::Measure(text, size, richText, 0, lineSpacing, bold).x;
    RectTransform* rt = rectTransform();
    // The height depends on the current width, so the width has to be settled before this height
    // is meaningful.
    float wrapAt = wrap && rt ? rt->size().x : 0;
    float height = TextLayout::Measure(text, size, richText, wrapAt, lineSpacing, bold).y;
    return {width, height};
}
