#pragma once

class RectTransform;

// What layout groups and size fitters ask of an object.
class LayoutUtility {
public:
    // A LayoutElement's preferred size when set, else the largest the object's layout group and
    // graphics ask for; 0 when nothing asks.
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static bool IgnoresLayout(const RectTransform* rt);
};
