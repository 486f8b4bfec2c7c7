#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

void Graphic::RectTransformChanges() {
    RectTransform::CountChange();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}
