#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

// A label drawn in its rectangle as one TextRun; with richText the run may carry <color=#..>,
// <b> and <size=N> markup.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    int fontSize() const { return fontSize_; }
    TextAnchor alignment() const { return alignment_; }
    bool richText() const { return richText_; }
    bool wrap() const { return wrap_; }
    bool bold() const { return bold_; }
    float lineSpacing() const { return lineSpacing_; }
    void SetText(const std::string& v) { Set(text_, v); }
    void SetFontSize(int v) { Set(fontSize_, v); }
    void SetAlignment(TextAnchor v) { Set(alignment_, v); }
    void SetRichText(bool v) { Set(richText_, v); }
    void SetWrap(bool v) { Set(wrap_, v); }
    void SetBold(bool v) { Set(bold_, v); }
    void SetLineSpacing(float v) { Set(lineSpacing_, v); }

    void Populate(DrawList2D& list, const Rect& rect, const Affine2D& toScreen, float alpha) const override;
    // Width of the longest line unwrapped; height when wrapped at the current width.
    Vector2 PreferredSize() const override;

private:
    std::string text_;
    int fontSize_ = 32;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    bool wrap_ = true;
    bool bold_ = false;
    float lineSpacing_ = 1.0f;
};
