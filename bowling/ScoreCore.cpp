/*
 * Keeps one side's card of five frames and applies the scoring rules to each throw. SetScore files
 * the throw in the frame in play, sets its marks, decides whether the frame or the game ends, and
 * reports that as an Outcome. AfterThrow then recomputes every frame and the total, because a
 * throw can raise the score of earlier strikes and spares. round_ and tempNumBowl_ say where the
 * next throw goes, and finished_ stops SetScore from recording more. The Rules switches vary turn
 * passing, highlighting, cell texts and logging between kinds of game.
 */
#include "bowling/ScoreCore.h"

#include <algorithm>

#include "engine/platform/Debug.h"

ScoreCore::Rules ScoreCore::Rules::SinglePlayer() {
    return Rules{};
}

ScoreCore::Rules ScoreCore::Rules::Versus() {
    Rules r;
    r.laterTenShownAsX = false;
    r.frameEndPassesTurn = true;
    r.newRackAfterLastThrow = true;
    // With HidePrevious, AfterThrow only takes a highlight away; turning one on is left to
    // ShowBlock.
    r.highlight = Highlight::HidePrevious;
    r.logsSlotIndex = false;
    r.logsLastFrameSpare = true;
    return r;
}

ScoreCore::Rules ScoreCore::Rules::Lan(bool serverSide) {
    Rules r = Versus();
    r.highlight = Highlight::None;
    r.logsSpareBeforeLastFrame = !serverSide;
    return r;
}

ScoreCore::ScoreCore(Rules rules) : rules_(rules) {
    Init();
}

void ScoreCore::Init() {
    for (int i = 0; i < FrameCount; ++i) InitFrame(i);
    round_ = 0;
    tempNumBowl_ = 1;
    allScore_ = 0;
    finished_ = false;
}

ScoreCore::Outcome ScoreCore::SetScore(int n) {
    Outcome o;
    if (finished_) {
        // A side that is done gets only its total and its last highlight hidden: no rack, no turn,
        // and no second end.
        o.next = rules_.frameEndPassesTurn ? NextThrow::NextBall : NextThrow::GameOver;
        AfterThrow();
        return o;
    }
    n = std::clamp(n, 0, FullRack);
    // round_ may equal FrameCount after the end, so this index relies on the finished_ return
    // above.
    Frame& f = frames_[round_];
    const int first = f.scores[0] ? f.scores[0]->Value() : 0;
    // The strike test matters in the last frame: after a 10, a second ball of 0 also sums to 10
    // but is no spare.
    const bool spare = tempNumBowl_ == 2 && !f.isStrike && first + n == FullRack;
    // Both marks are set before Record runs, because it rebuilds the cell texts from them.
    if (tempNumBowl_ == 1 && n == FullRack) {
        Debug::Log("Strike全中");
        f.isStrike = true;
    }
    if (spare) {
        if (round_ == LastFrame || rules_.logsSpareBeforeLastFrame) Debug::Log("Spare补中");
        f.isSpare = true;
    }

    if (round_ < LastFrame) {
        if (tempNumBowl_ == 1 && f.isStrike) {
            Record(f, 0, n);
            o.tip = "strike";
            o.applause = true;
            EndFrame(o);
        } else if (tempNumBowl_ == 1) {
            Record(f, 0, n);
            o.tip = "letSharp";
            tempNumBowl_ = 2;
        } else {
            Record(f, 1, n);
            if (spare) {
                o.tip = "sharp";
                o.applause = true;
            }
            EndFrame(o);
        }
    } else if (tempNumBowl_ == 1) {
        Record(f, 0, n);
        if (f.isStrike) {
            o.tip = "strike";
            o.applause = true;
            o.next = NextThrow::NewRack;
        } else {
            o.tip = "letSharp";
        }
        tempNumBowl_ = 2;
    } else if (tempNumBowl_ == 2 && (f.isStrike || spare)) {
        // A strike or spare earns the third ball: 9 then 1 comes here, while 3 then 4 falls to the
        // last branch and ends the game.
        Record(f, 1, n);
        if (spare) {
            o.tip = "sharp";
            o.applause = true;
            o.next = NextThrow::NewRack;
        } else if (n == FullRack) {
            o.tip = "strike";  // the applause is for the first ball only
            o.next = NextThrow::NewRack;
        } else {
            o.tip = "letSharp";
        }
        tempNumBowl_ = 3;
    } else {
        Record(f, tempNumBowl_ - 1, n);
        Finish(o);
    }
    AfterThrow();
    return o;
}

void ScoreCore::InitFrame(int i) {
    if (i < 0 || i >= FrameCount) return;
    Frame& f = frames_[i];
    f = Frame{};
    f.index = i;
    f.scores.resize(i == LastFrame ? 3 : 2);
    ShowScore(f);
}

// Stores the pins without judging them: marks, bonus and the place of the next throw stay
// unchanged.
void ScoreCore::RecordThrow(int i, int slot, int n) {
    if (i < 0 || i >= FrameCount) return;
    Frame& f = frames_[i];
    if (slot < 0 || slot >= static_cast<int>(f.scores.size())) return;
    Record(f, slot, std::clamp(n, 0, FullRack));
}

void ScoreCore::UpdateFrame(int i) {
    if (i >= 0 && i < FrameCount) UpdateScore(frames_[i]);
}

void ScoreCore::Record(Frame& f, int slot, int n) {
    f.scores[static_cast<size_t>(slot)] = Score(n);
    f._allTempScore = 0;
    for (const auto& s : f.scores)
        if (s) f._allTempScore += s->Value();
    if (rules_.logsSlotIndex) Debug::Log("_index==>" + std::to_string(slot));
    Debug::Log("第" + std::to_string(f.index) + "轮: " + std::to_string(slot) + "球： 分数" +
               std::to_string(n));
    ShowScore(f);
}

void ScoreCore::ShowScore(Frame& f) const {
    f.throwTexts.assign(f.scores.size(), "");
    for (size_t i = 0; i < f.scores.size(); ++i) {
        if (!f.scores[i]) continue;
        const int v = f.scores[i]->Value();
        std::string& text = f.throwTexts[i];
        // The order matters: 0 then 10 is a spare and shows "/", not the "X" a later test could
        // give it.
        if (i == 0 && f.isStrike)
            text = "X";
        else if (i == 1 && f.isSpare)
            text = "/";
        else if (v == FullRack && rules_.laterTenShownAsX)
            text = "X";
        else
            text = std::to_string(v);
    }
}

void ScoreCore::UpdateScore(Frame& f) {
    // Starting again from the frame's own pins lets this run after every throw without adding a
    // bonus twice.
    f.allScore = f._allTempScore;
    if (f.isStrike && f.index < LastFrame) {
        // The next two balls of the side: after a strike in the next frame the second comes from
        // the frame after it; a strike in the fourth frame takes both from the last frame.
        const Frame& next = frames_[f.index + 1];
        // Stops at two balls, since the last frame can hold three. Strike, strike, 5 gives the
        // first frame 10 + 10 + 5 = 25, the 5 coming from the frame after next; a strike followed
        // by 3 and 4 gives 17.
        int added = 0;
        for (const auto& slot : next.scores) {
            if (slot) {
                f.allScore += slot->Value();
                if (++added == 2) break;
            } else if (f.index + 2 < FrameCount && frames_[f.index + 2].scores[0]) {
                f.allScore += frames_[f.index + 2].scores[0]->Value();
                break;
            }
        }
    }
    if (f.isSpare && f.index < LastFrame && frames_[f.index + 1].scores[0])
        f.allScore += frames_[f.index + 1].scores[0]->Value();
    if (f.isSpare && f.index == LastFrame && rules_.logsLastFrameSpare) Debug::Log("第5个！！");
    // A frame worth nothing leaves its cell as it was.
    if (f.allScore != 0) f.scoreText = std::to_string(f.allScore);
}

void ScoreCore::EndFrame(Outcome& o) {
    o.frameEnded = true;
    o.passesTurn = rules_.frameEndPassesTurn;
    o.next = NextThrow::NewRack;
    ++round_;
    tempNumBowl_ = 1;
}

void ScoreCore::Finish(Outcome& o) {
    finished_ = true;
    o.frameEnded = true;
    o.finished = true;
    o.passesTurn = rules_.frameEndPassesTurn;
    o.next = rules_.newRackAfterLastThrow ? NextThrow::NewRack : NextThrow::GameOver;
    // One past the last index, so that round_ - 1 in AfterThrow reaches the last frame and hides
    // its highlight.
    if (rules_.frameEndPassesTurn) round_ = FrameCount;
}

void ScoreCore::AfterThrow() {
    allScore_ = 0;
    for (Frame& f : frames_) {
        UpdateScore(f);
        allScore_ += f.allScore;
    }
    if (rules_.highlight == Highlight::None) return;
    // EndFrame has already advanced round_ when a frame ends, so this is the frame just finished.
    if (round_ > 0) frames_[round_ - 1].blockShown = false;
    if (rules_.highlight == Highlight::FrameInPlay && round_ < FrameCount) frames_[round_].blockShown = true;
}

void ScoreCore::ShowBlock(int frameIndex, bool isShow) {
    if (rules_.highlight == Highlight::None || frameIndex < 0 || frameIndex >= FrameCount) return;
    frames_[frameIndex].blockShown = isShow;
}

std::string ScoreCore::TotalText() const {
    return "Total : " + std::to_string(allScore_);
}

// Counts from the pins rather than from isStrike and isSpare, which hold one mark each per frame:
// 10, 3, 7 in the last frame gives one strike and one spare. The best score reads allScore, so it
// is as current as the last UpdateScore.
ScoreCore::Summary ScoreCore::Summarise() const {
    Summary sum;
    for (const Frame& f : frames_) {
        // A ball meets either a fresh rack or what the ball before it left standing.
        int standing = FullRack;
        bool fresh = true;
        bool thrown = false;
        for (const auto& slot : f.scores) {
            if (!slot) continue;
            thrown = true;
            const int v = slot->Value();
            if (fresh && v == FullRack) {
                ++sum.strikes;
            } else if (!fresh && v >= standing) {
                ++sum.spares;
                standing = FullRack;
                fresh = true;
            } else {
                standing -= v;
                fresh = false;
            }
        }
        // The strict comparison keeps the earlier of two equal frames, and the bestFrame test lets
        // a first frame worth 0 count.
        if (thrown && (sum.bestFrame < 0 || f.allScore > sum.bestScore)) {
            sum.bestFrame = f.index;
            sum.bestScore = f.allScore;
        }
    }
    return sum;
}
