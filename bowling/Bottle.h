#pragma once
#include "bowling/PinDiagram.h"

// The single-player game's pin diagram.
class Bottle : public PinDiagram {};
