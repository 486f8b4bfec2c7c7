#include "versus/VSPlayerManage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"

void VSPlayerManage::Awake() {
    Instance = this;
}

void VSPlayerManage::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void VSPlayerManage::ShowAndHideSocre(bool isShow) {
    if (scores) DOAnchorPosX(scores, isShow ? kScoresShownX : kScoresHiddenX, kScoresSlide);
}
