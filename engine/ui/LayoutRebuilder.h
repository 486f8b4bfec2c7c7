#pragma once

class RectTransform;

// The layout pass over a UI tree: takes in moves made through the Transforms, sizes the
// content-fitted rectangles (children before parents, so a list sees its items' final sizes),
// then lets every layout group place its children (parents before children) and rewrites the
// Transform mirrors. Canvases run it before hit-testing and drawing; call it to read final
// positions at once after changing a layout. Only what changed since the last pass is redone:
// the marked objects, the parents leading to them, and the children of a rectangle that changed.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};
