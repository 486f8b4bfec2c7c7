#pragma once
#include "engine/runtime/Component.h"

// Fades, disables or lets clicks pass through a whole branch of the UI. Values combine down the
// tree (alphas multiply; one false wins) up to a group that ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values for an object, from it up to the root.
    static float AlphaOf(const Transform* t);
    static bool AllowsInteraction(const Transform* t);
    static bool AllowsRaycasts(const Transform* t);
};
