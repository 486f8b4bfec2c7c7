#pragma once
#include <string>
#include <utility>

#include "engine/assets/PixelImage.h"

// The interface kit: panels, buttons, frames, bars, switches and glyphs in one look (navy, white
// and warm accents, rounded, glossy, with soft shadows), plus the pin diagram pictures.
class UiArt {
public:
    // Nine-slice border every panel, button and bar picture is drawn for (left, bottom, right, top).
    struct Border {
        float l, b, r, t;
    };

    static PixelImage Panel();
    static PixelImage PanelDark();
    static PixelImage Ribbon();
    static PixelImage Frame(bool selected);
    static PixelImage Slot();
    // Colours: "Green", "Blue", "Orange", "Red", "Gray", "Purple", "Yellow".
    static PixelImage Button(const std::string& colour);
    static PixelImage RoundButton(const std::string& colour);
    static PixelImage Toggle(bool on);
    static PixelImage ToggleKnob();
    static PixelImage BarBack();
    static PixelImage BarFill(const std::string& colour);
    static PixelImage LoadingBack();
    static PixelImage LoadingFill();
    // White glyphs: "Close", "Back", "Settings", "Pause", "Play", "Check", "Lock", "Plus", "Home",
    // "Music", "Sound", "Trophy", "Left", "Right", "Gift".
    static PixelImage Glyph(const std::string& name);
    // The pin diagram (96 x 96 each): a standing pin and a fallen, greyed one.
    static PixelImage BottleOn();
    static PixelImage BottleOff();
    static PixelImage Glow();
    static PixelImage Sparkle();
    static PixelImage Shine();

    // The panels' size (width, height), known before they are painted: fitted layouts ask for it.
    static constexpr std::pair<int, int> kPanelSize{192, 192};
    static constexpr Border kPanelBorder{56, 56, 56, 56};
    static constexpr Border kRibbonBorder{96, 0, 96, 0};
    static constexpr Border kFrameBorder{48, 48, 48, 48};
    static constexpr Border kButtonBorder{48, 56, 48, 48};
    static constexpr Border kToggleBorder{36, 0, 36, 0};
    static constexpr Border kBarBorder{24, 0, 24, 0};
    static constexpr Border kLoadingBorder{32, 0, 32, 0};
};
