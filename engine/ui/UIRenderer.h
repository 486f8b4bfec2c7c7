#pragma once

class DrawList2D;

// The UI draw pass: lays out every active root canvas and appends them back to front into the
// draw list in painter's order, each graphic faded by its groups and clipped by its masks.
class UIRenderer {
public:
    static void Append(DrawList2D& list);
    // A fresh list of the UI alone.
    static void Build(DrawList2D& list);
};
