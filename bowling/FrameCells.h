#pragma once
#include <optional>
#include <vector>

#include "bowling/Score.h"
#include "engine/runtime/Component.h"

class Image;
class ScoreCore;
class Text;

// One frame's cells on a score card: what the card's ScoreCore holds for frame `index`, shown in
// the frame's text cells and, on cards that have one, its highlight. The members and the
// highlight mirror the core's frame after every operation; the rules (marks, bonuses, cell texts,
// which frame is highlighted) live in the core. The single-player, versus and LAN card frames are
// faces over it.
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
    Image* block = nullptr;  // the highlight, on cards that mark the frame in play

    // Empties the frame: one empty slot per throw cell.
    void Init();
    // Records throw `_index` (0 = the first) of the frame as `score` pins.
    void SetScore(int _index, int score);
    // Rewrites the throw cells and shows the highlight as the card has it.
    void ShowScore();
    // Recomputes the frame's score with its bonus and writes the frame-score cell when it is not 0.
    void UpdateScore();
    // Shows or hides the highlight, on the card and so on screen.
    void ShowBlock(bool isShow);

protected:
    // Whether the frame is on a card; logged when it is not.
    bool Bound() const;
    // Copies the core's frame into the members and the highlight onto the screen.
    void Mirror();
};
