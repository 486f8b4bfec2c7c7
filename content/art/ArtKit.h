#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Painter.h"
#include "engine/assets/PixelImage.h"

// Shared drawing recipes of the game's look: lit balls and pins, glossy panels and buttons, and
// words drawn as pictures. Every picture generator builds on these so that they match.
class ArtKit {
public:
    // A shaded ball of radius r centred at (cx, cy), wearing an equirectangular map; yawDeg and
    // pitchDeg turn the map under the light.
    static void Ball(PixelImage& img, const PixelImage& map, float cx, float cy, float r, float yawDeg = 20,
                     float pitchDeg = 10);
    // A shaded standing pin, `height` pixels tall with its base centred at (cx, baseY), wearing a
    // pin map (null: plain white with red stripes). `tint` multiplies the result (greyed pins).
    static void Pin(PixelImage& img, const PixelImage* map, float cx, float baseY, float height,
                    Color tint = Color::white());
    // The picture turned by deg (clockwise on screen) about a pivot, on a canvas of the same size.
    static PixelImage Rotated(const PixelImage& src, float deg, float pivotX, float pivotY);
    // A soft elliptical contact shadow.
    static void GroundShadow(PixelImage& img, float cx, float cy, float rx, float ry, float alpha = 0.45f);

    // A rounded, vertically graded panel with a light top edge, a darker rim and a drop shadow.
    struct PanelStyle {
        Color top, bottom, rim;
        float radius = 24;
        float rimWidth = 4;
        float shadow = 10;    // drop shadow softness (0: none)
        float gloss = 0.25f;  // strength of the upper highlight band
    };
    static void Panel(PixelImage& img, float x, float y, float w, float h, const PanelStyle& s);

    // A word as a picture: gradient fill, white inner rim, dark outline, drop shadow.
    struct WordStyle {
        std::vector<Painter::Stop> fill;  // top to bottom
        Color outline = Color::black();
        float outlineWidth = 8;
        float innerRim = 3;  // light rim inside the outline (0: none)
        float shadow = 8;    // drop shadow offset (0: none)
        float slant = 0.18f;
        float tracking = 2;
        std::string font = "DejaVuSans-Bold.ttf";
    };
    // Renders text at pixelSize into a new image just large enough for it and its effects.
    static PixelImage Word(const std::string& text, float pixelSize, const WordStyle& s);
    // The size of the image Word makes, without drawing it.
    static std::pair<int, int> WordSize(const std::string& text, float pixelSize, const WordStyle& s);
};
