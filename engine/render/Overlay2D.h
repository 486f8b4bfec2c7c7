#pragma once
#include <functional>

#include "engine/render/DrawList2D.h"

// Who fills the 2D list drawn over the 3D world each frame. The UI adds itself; sources fill the
// list in the order of their `order`, then of their adding.
class Overlay2D {
public:
    using Source = std::function<void(DrawList2D&)>;
    static int Add(Source fill, int order = 0);
    static void Remove(int id);
    static void Fill(DrawList2D& list);
};
