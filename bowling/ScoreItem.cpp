/*
 * Passes a highlight request to the score card, then shows the state the card holds afterwards.
 */
#include "bowling/ScoreItem.h"

#include "bowling/ScoreCore.h"
#include "engine/ui/Image.h"

void ScoreItem::ShowBlock(bool isShow) {
    if (!Bound()) return;
    card->ShowBlock(index, isShow);
    ShowHighlight(card->frame(index).blockShown);
}

void ScoreItem::ShowHighlight(bool shown) {
    if (block) block->gameObject->SetActive(shown);
}
