#pragma once
#include "bowling/FrameCells.h"

// One frame of the single-player score card, with the highlight of the frame in play.
class ScoreItem : public FrameCells {};
