/*
 * Collects match messages under one lock until the controller takes them. The setters go through
 * Write, which refuses them while closed; single values overwrite, scores and fallen pins queue
 * up, and Take empties everything at once.
 */
#include "lan/MatchHandover.h"

#include "core/Singleton.h"

MatchHandover& MatchHandover::GetInstance() {
    return Singleton<MatchHandover>::instance();
}

void MatchHandover::Open() {
    std::lock_guard lock(m_lock);
    open_ = true;
    // Leftovers must not reach the new match.
    pending_ = {};
}

void MatchHandover::Close() {
    std::lock_guard lock(m_lock);
    open_ = false;
    pending_ = {};
}

bool MatchHandover::IsOpen() {
    std::lock_guard lock(m_lock);
    return open_;
}

template <class Change>
bool MatchHandover::Write(Change change) {
    std::lock_guard lock(m_lock);
    if (!open_) return false;
    change(pending_);
    return true;
}

bool MatchHandover::SetBallPostion(Vector3 p) {
    return Write([&](Taken& t) { t.ballPostion = p; });
}

bool MatchHandover::AddScore(Score s) {
    return Write([&](Taken& t) {
        // With 64 waiting, a new score is discarded, yet the call still returns true because the
        // hand-over is open.
        if (t.scores.size() < kMaxQueued) t.scores.push_back(s);
    });
}

bool MatchHandover::SetShoot() {
    return Write([](Taken& t) { t.isShoot = true; });
}

bool MatchHandover::SetAcex(float acex) {
    return Write([&](Taken& t) { t.acex = acex; });
}

bool MatchHandover::AddDownBottle(int index) {
    return Write([&](Taken& t) {
        if (t.downBottles.size() < kMaxQueued) t.downBottles.push_back(index);
    });
}

bool MatchHandover::SetBottleDownArray(std::vector<int> pins) {
    return Write([&](Taken& t) { t.bottleDownArray = std::move(pins); });
}

bool MatchHandover::SetTimeOut() {
    return Write([](Taken& t) { t.isTimeOut = true; });
}

MatchHandover::Taken MatchHandover::Take() {
    std::lock_guard lock(m_lock);
    Taken out = std::move(pending_);
    // Moving is not enough: a moved-from optional still holds a value and the bools stay set, so
    // the next Take would report them again.
    pending_ = {};
    return out;
}
