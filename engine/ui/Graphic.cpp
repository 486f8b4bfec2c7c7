#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}
