#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/runtime/Component.h"

class RectTransform;

// The root of a screen-space overlay UI: its rectangle covers the screen (divided by the scale of
// a CanvasScaler on the same object) and its tree is drawn and hit-tested over the 3D view.
// Canvases are ordered by sortingOrder, then by the order they were enabled; a Canvas below
// another Canvas is part of its parent's tree.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;

    float scaleFactor() const { return scaleFactor_; }
    RectTransform* rectTransform() const;
    bool isRootCanvas() const;

    // Fits the root rectangle to the screen, then runs the layout of the whole tree.
    void UpdateLayout();

    // Active root canvases, back to front.
    static std::vector<Canvas*> RootCanvases();
    static void UpdateAllLayouts();
    // Screen size in pixels.
    static Vector2 ScreenSize();

private:
    float scaleFactor_ = 1.0f;
    long order_ = 0;
};
