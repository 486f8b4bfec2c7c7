#pragma once
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

// A mask whose own graphic may be hidden. The draw list clips to rectangles only, so a Mask clips
// its children to its rectangle whatever the shape of its sprite.
class Mask : public RectMask2D {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { SetAndMark(this, showMaskGraphic_, v); }

private:
    bool showMaskGraphic_ = true;
};
