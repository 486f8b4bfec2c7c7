#pragma once
#include <string>

#include "engine/ui/Graphic.h"

// A label drawn in its rectangle as one TextRun; with richText the run may carry <color=#..>,
// <b> and <size=N> markup.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1.0f;

    void Populate(DrawList2D& list, const Rect& rect, const Affine2D& toScreen, float alpha) const override;
    // Width of the longest line unwrapped; height when wrapped at the current width.
    Vector2 PreferredSize() const override;
};
