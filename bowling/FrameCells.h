#pragma once
#include <optional>
#include <vector>

#include "bowling/Score.h"
#include "engine/runtime/Component.h"

class ScoreCore;
class Text;

// One frame's cells on a score card: what the card's ScoreCore holds for frame `index`, shown in
// the frame's text cells. The members mirror the core's frame after every operation; the rules
// (marks, bonuses, cell texts) live in the core. The single-player, versus and LAN card frames
// are faces over it.
class FrameCells : public Component {
public:
    ScoreCore* card = nullptr;                 // the side's card, set with the layout
    int index = 0;                             // the frame's number on the card, 0 to 4
    std::vector<Text*> scoreTexts;             // the throw cells in throw order, then the frame-score cell
    std::vector<std::optional<Score>> scores;  // one slot per throw cell; empty = not thrown
    int _allTempScore = 0;                     // the frame's own throws
    int allScore = 0;                          // with the bonus counted so far
    bool isStrike = false;
    bool isSpare = false;

    // Empties the frame: one empty slot per throw cell.
    void Init();
    // Records throw `_index` (0 = the first) of the frame as `score` pins.
    void SetScore(int _index, int score);
    // Rewrites the throw cells and shows the frame's highlight as the card has it.
    void ShowScore();
    // Recomputes the frame's score with its bonus and writes the frame-score cell when it is not 0.
    void UpdateScore();

protected:
    // Whether the frame is on a card; logged when it is not.
    bool Bound() const;
    // Copies the core's frame into the members.
    void Mirror();
    // Shows or hides the frame's highlight on screen, for the cards that have one.
    virtual void ShowHighlight(bool /*shown*/) {}
};
