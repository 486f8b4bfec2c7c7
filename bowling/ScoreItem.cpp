#include "bowling/ScoreItem.h"

#include "bowling/ScoreCore.h"
#include "engine/ui/Image.h"

void ScoreItem::ShowBlock(bool isShow) {
    if (card) card->ShowBlock(index, isShow);
    if (block) block->gameObject->SetActive(isShow);
}
