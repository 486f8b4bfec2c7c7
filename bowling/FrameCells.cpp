/*
 * Passes changes to a frame on to the card's ScoreCore, then copies the resulting frame back into
 * this component, so the score members are only a view and a value written to them directly is
 * lost at the next Mirror. Every public operation checks Bound first and does nothing beyond the
 * logged warning when it fails.
 */
#include "bowling/FrameCells.h"

#include "bowling/ScoreCore.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

bool FrameCells::Bound() const {
    if (card && index >= 0 && index < ScoreCore::FrameCount) return true;
    Debug::LogWarning("Score card frame " + std::to_string(index) + " is not on a card");
    return false;
}

void FrameCells::Mirror() {
    const ScoreCore::Frame& f = card->frame(index);
    scores = f.scores;
    _allTempScore = f._allTempScore;
    allScore = f.allScore;
    isStrike = f.isStrike;
    isSpare = f.isSpare;
    if (block) block->gameObject->SetActive(f.blockShown);
}

void FrameCells::Init() {
    if (!Bound()) return;
    card->InitFrame(index);
    Mirror();
}

void FrameCells::SetScore(int _index, int score) {
    if (!Bound()) return;
    card->RecordThrow(index, _index, score);
    Mirror();
}

void FrameCells::ShowScore() {
    if (!Bound()) return;
    Mirror();
    const auto& texts = card->frame(index).throwTexts;
    // The i + 1 keeps the last cell out, as it holds the frame score: with four cells only the
    // first three can take throw texts.
    for (size_t i = 0; i < texts.size() && i + 1 < scoreTexts.size(); ++i)
        if (scoreTexts[i]) scoreTexts[i]->SetText(texts[i]);
}

void FrameCells::UpdateScore() {
    if (!Bound()) return;
    card->UpdateFrame(index);
    Mirror();
    const auto& shown = card->frame(index).scoreText;
    if (shown && !scoreTexts.empty() && scoreTexts.back()) scoreTexts.back()->SetText(*shown);
}

void FrameCells::ShowBlock(bool isShow) {
    if (!Bound()) return;
    card->ShowBlock(index, isShow);
    Mirror();
}
