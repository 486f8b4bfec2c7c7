/*
 * Paints three independent pictures from code alone, each call building a fresh image. Shapes are
 * stacked in paint order, so whatever is filled later covers what came before. The land on the map
 * comes from noise with a fixed seed.
 */
#include "content/art/VersusArt.h"

#include <cmath>

#include "engine/assets/Noise.h"
#include "engine/assets/Painter.h"

PixelImage VersusArt::WorldMap() {
    constexpr int kW = 900, kH = 560;
    PixelImage img(kW, kH);
    Painter p(img);
    const auto frame = Painter::RoundRect(0, 0, kW, kH, 40);
    p.Fill(frame,
           Painter::Linear({0, 0}, {0, kH}, {{0, Painter::Hex(0x12306a)}, {1, Painter::Hex(0x0a1838)}}));
    // Land as dots where a smooth noise field is high, squeezed toward the middle latitudes.
    constexpr float kStep = 14;
    for (float y = kStep; y < kH - kStep; y += kStep)
        for (float x = kStep; x < kW - kStep; x += kStep) {
            // Runs from 0 at mid-height to 1 at the top and bottom edges, where the next line
            // takes off 0.35.
            const float lat = std::fabs(y / kH - 0.5f) * 2;
            const float land = Noise::Fbm2(x / 170.0f, y / 150.0f, 77, 4) - 0.35f * lat * lat;
            // Dots start near 0.69 opacity at the threshold and are full from land 0.25 up.
            if (land > 0.08f)
                p.Fill(Painter::Circle(x, y, 4.2f), Painter::Hex(0x5fd1a0),
                       0.55f + 0.45f * std::fmin(1.0f, land * 4));
        }
    p.Stroke(frame, 6, Painter::Hex(0x7fb4ff), 0.8f);
    return img;
}

PixelImage VersusArt::Marker() {
    PixelImage img(80, 100);
    Painter p(img);
    // The circle and the triangle are one shape, so neither shadow nor gradient shows a seam.
    const auto drop =
        Painter::Union(Painter::Circle(40, 36, 30), Painter::Polygon({{14, 50}, {66, 50}, {40, 96}}));
    p.Shadow(drop, {0, 4}, 6, {0, 0, 0, 0.5f});
    p.Fill(drop,
           Painter::Linear({0, 0}, {0, 100}, {{0, Painter::Hex(0xff7a6b)}, {1, Painter::Hex(0xc2231a)}}));
    p.Fill(Painter::Circle(40, 36, 12), Color::white());
    return img;
}

PixelImage VersusArt::Ring() {
    PixelImage img(256, 256);
    Painter p(img);
    p.Fill(Painter::Subtract(Painter::Circle(128, 128, 126), Painter::Circle(128, 128, 104)), Color::white());
    return img;
}
