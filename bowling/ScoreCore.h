#pragma once
#include <optional>
#include <string>
#include <vector>

#include "bowling/Score.h"
#include "core/GlobalVariable.h"

// One side's five-frame card as pure logic: which frame and throw a pin count belongs to, strikes,
// spares, the last frame's extra balls, each frame's score with its bonus, the texts the card shows,
// the total and what the next throw is. The single-player, versus and LAN cards are faces over it;
// every way they differ is one of the Rules.
class ScoreCore {
public:
    static constexpr int FrameCount = 5;
    static constexpr int LastFrame = FrameCount - 1;
    static constexpr int FullRack = GlobalVariable::Round_Max_Score;

    enum class Highlight {
        FrameInPlay,   // after every throw the highlight moves to the frame in play
        HidePrevious,  // after every throw the finished frame's highlight goes; the turn shows the next
        None,          // the card has no highlight
    };

    struct Rules {
        // A ten in the last frame's second or third cell reads "X", not "10".
        bool laterTenShownAsX = true;
        // Ending a frame hands the turn to the other side, and the side's last frame moves its frame
        // counter past the end instead of ending the game (the controller ends it when both are done).
        bool frameEndPassesTurn = false;
        // The side's last throw still sets up a fresh rack, for the other side's throws.
        bool newRackAfterLastThrow = false;
        Highlight highlight = Highlight::FrameInPlay;
        // Development log lines: the "_index==>" line of each recorded throw, "Spare补中" for a spare
        // before the last frame, and "第5个！！" while scoring a last-frame spare.
        bool logsSlotIndex = true;
        bool logsSpareBeforeLastFrame = true;
        bool logsLastFrameSpare = false;

        static Rules SinglePlayer();
        static Rules Versus();
        static Rules Lan(bool serverSide);
    };

    // One frame's cells and marks.
    struct Frame {
        int index = 0;
        std::vector<std::optional<Score>> scores;  // one slot per throw cell; empty = not thrown
        int _allTempScore = 0;                     // the frame's own throws
        int allScore = 0;                          // with the bonus counted so far
        bool isStrike = false;
        bool isSpare = false;
        std::vector<std::string> throwTexts;   // what each throw cell shows
        std::optional<std::string> scoreText;  // the frame-score cell; unset until first written
        bool blockShown = false;               // the frame's highlight
    };

    enum class NextThrow {
        NextBall,  // the same rack: the pins still standing stay
        NewRack,   // a full rack of ten
        GameOver,  // nothing follows
    };

    struct Outcome {
        std::string tip;        // the tip to show: "strike", "sharp", "letSharp", or "" for none
        bool applause = false;  // with the hand-clap sound
        NextThrow next = NextThrow::NextBall;
        bool frameEnded = false;
        bool passesTurn = false;
        bool finished = false;  // the side has thrown its last ball
    };

    // What a finished card adds up to, for the result screen.
    struct Summary {
        int strikes = 0;     // balls that took a full rack
        int spares = 0;      // balls that took what the ball before left standing
        int bestFrame = -1;  // the frame with the highest score (the first of equals); -1 on an empty card
        int bestScore = 0;
    };

    explicit ScoreCore(Rules rules = Rules::SinglePlayer());

    // A fresh card: every slot empty, every throw cell "", frame 0, throw 1.
    void Init();
    // Applies the frame rule to the pins knocked down by one throw (0 to 10), then rescores every
    // frame. A throw after the side has finished only rescores: it neither ends the side again nor
    // asks for a rack or a turn.
    Outcome SetScore(int n);
    void ShowBlock(int frameIndex, bool isShow);

    // One frame at a time, for the card's cells. An index outside the card is ignored.
    // Empties frame i: every slot, every throw cell, its marks and its score.
    void InitFrame(int i);
    // Records slot `slot` of frame i as n pins, sums the frame's throws and rewrites its throw cells.
    void RecordThrow(int i, int slot, int n);
    // Recomputes frame i's score with the bonus counted so far and writes its frame-score cell.
    void UpdateFrame(int i);

    const Frame& frame(int i) const { return frames_[static_cast<size_t>(i)]; }
    const Rules& rules() const { return rules_; }
    int round() const { return round_; }              // the frame in play
    int tempNumBowl() const { return tempNumBowl_; }  // the throw within it, 1 to 3
    int allScore() const { return allScore_; }        // the total
    bool finished() const { return finished_; }
    std::string TotalText() const;  // "Total : " and the total
    Summary Summarise() const;

private:
    void Record(Frame& f, int slot, int n);
    void ShowScore(Frame& f) const;
    void UpdateScore(Frame& f);
    void EndFrame(Outcome& o);
    void Finish(Outcome& o);
    void AfterThrow();

    Rules rules_;
    Frame frames_[FrameCount];
    int round_ = 0;
    int tempNumBowl_ = 1;
    int allScore_ = 0;
    bool finished_ = false;
};
