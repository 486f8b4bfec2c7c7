#pragma once
#include "engine/assets/PixelImage.h"

// The pictures of the versus screens: the world map the search marker jumps over, the marker, and
// the shot-clock ring.
namespace VersusArt {
PixelImage WorldMap();
PixelImage Marker();
PixelImage Ring();
}  // namespace VersusArt
