/*
 * Resizes the object's own rectangle to its content's preferred size, width and then height,
 * leaving an axis alone unless its fit is PreferredSize.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

void ContentSizeFitter::Apply() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // Width first: a wrapped text's height depends on it.
    if (horizontalFit_ == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(0, LayoutUtility::GetPreferredSize(rt, 0));
    if (verticalFit_ == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(1, LayoutUtility::GetPreferredSize(rt, 1));
}
