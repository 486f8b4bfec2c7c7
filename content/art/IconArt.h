#pragma once
#include "engine/assets/PixelImage.h"

// Shop and reward icons: the items themselves drawn in light and shade from their own maps, the
// currencies, and the built-in player pictures.
class IconArt {
public:
    static constexpr int kPackCount = 6;
    static constexpr int kAvatarCount = 15;

    static PixelImage Ball(int n);
    static PixelImage Pin(int n);
    static PixelImage Lane(int n);
    static PixelImage Coin(int size = 128);
    static PixelImage Gem(int size = 128);
    static PixelImage Exp(int size = 128);
    static PixelImage CoinPack(int n);
    static PixelImage GemPack(int n);
    // Player pictures 1 to 15, the default picture (a silhouette) and the empty slot.
    static PixelImage Avatar(int n);
    static PixelImage DefaultAvatar();
    static PixelImage EmptyAvatar();
};
