#pragma once
#include <utility>

#include "engine/assets/PixelImage.h"

// Words and titles that are pictures: the throw tips, the turn and result banners, the "VS"
// badge, the game's logo and the splash screen.
class WordArt {
public:
    static PixelImage Strike();
    static PixelImage Spare();
    static PixelImage TryForSpare();
    static PixelImage LetsGo();
    static PixelImage YourTurn();
    static PixelImage OpponentTurn();
    static PixelImage YouWin();
    static PixelImage YouLose();
    // The "VS" badge whole, and its parts for the badge's animation.
    static PixelImage Versus();
    static PixelImage VersusV();
    static PixelImage VersusS();
    static PixelImage VersusFlash();
    static PixelImage Logo();
    static PixelImage Splash();
    static PixelImage Background();

    // The size of the picture one of the word functions above paints, worked out without painting
    // it; {0, 0} for a picture whose size is only known once painted.
    static std::pair<int, int> SizeOf(PixelImage (*picture)());
};
