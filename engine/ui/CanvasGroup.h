#pragma once
#include "engine/runtime/Component.h"
#include "engine/ui/RectTransform.h"

// Fades, disables or lets clicks pass through a whole branch of the UI. Values combine down the
// tree (alphas multiply; one false wins) up to a group that ignores its parents.
class CanvasGroup : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    float alpha() const { return alpha_; }
    void SetAlpha(float v) { SetAndMark(this, alpha_, v); }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { SetAndMark(this, ignoreParentGroups_, v); }

    // The combined values for an object, from it up to the root.
    static float AlphaOf(const Transform* t);
    static bool AllowsInteraction(const Transform* t);
    static bool AllowsRaycasts(const Transform* t);

private:
    float alpha_ = 1.0f;
    bool ignoreParentGroups_ = false;
};
