#pragma once
#include "bowling/FrameCells.h"

class Image;

// One frame of the single-player score card, with the highlight of the frame in play.
class ScoreItem : public FrameCells {
public:
    Image* block = nullptr;

    // Shows or hides the highlight, on the card and so on screen.
    void ShowBlock(bool isShow);

protected:
    void ShowHighlight(bool shown) override;
};
