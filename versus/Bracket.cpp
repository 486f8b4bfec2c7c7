/*
 * Keeps an eight-entrant knockout whose state lies in GlobalVariable: the field, the local
 * player's position in it and the stage reached. Build must run first; Opponent then picks the
 * rival for the current stage, and Advance, called after a game, raises the winners' levels, which
 * is how the next Opponent call finds who is left. Positions stay fixed after Build, so pairs and
 * halves follow from an index by integer division.
 */
#include "versus/Bracket.h"

#include <algorithm>

#include "core/GlobalVariable.h"
#include "engine/flow/Random.h"
#include "versus/Opponents.h"

namespace {
auto& Field() {
    return GlobalVariable::championshipsPlayerList;
}

int Level(int i) {
    const auto& p = Field()[static_cast<size_t>(i)];
    return p ? p->playerChampionshipLevel : 0;
}

bool Valid() {
    const int me = GlobalVariable::chamoionshipMyPlayerIndex;
    return static_cast<int>(Field().size()) == Bracket::kEntrants && me >= 0 && me < Bracket::kEntrants;
}

// One of the two entrants a and b, each with probability one half, goes up a level.
void CoinFlip(int a, int b) {
    const int winner = Random::Range(0, 2) == 0 ? a : b;
    if (auto& p = Field()[static_cast<size_t>(winner)]) ++p->playerChampionshipLevel;
}
}  // namespace

void Bracket::Build(const std::vector<std::optional<ServicePlayer>>& fetched) {
    auto& field = Field();
    field.clear();
    for (const auto& f : fetched) {
        if (static_cast<int>(field.size()) >= kEntrants - 1) break;
        field.push_back(Opponents::Entrant(f ? &*f : nullptr, 5));
    }
    while (static_cast<int>(field.size()) < kEntrants - 1) field.push_back(Opponents::Entrant(nullptr, 10));
    // The field shares the currentPlayer object, so a level raised in the field is the current
    // player's level too.
    auto& me = GlobalVariable::currentPlayer;
    if (!me) me = std::make_shared<Player>();
    me->playerChampionshipLevel = 1;
    field.push_back(me);
    std::shuffle(field.begin(), field.end(), Random::engine());
    GlobalVariable::chamoionshipMyPlayerIndex =
        static_cast<int>(std::find(field.begin(), field.end(), me) - field.begin());
}

int Bracket::Partner(int position) {
    return position % 2 == 1 ? position - 1 : position + 1;
}

std::shared_ptr<Player> Bracket::Opponent() {
    if (!Valid()) return nullptr;
    const int me = GlobalVariable::chamoionshipMyPlayerIndex;
    switch (GlobalVariable::championshipsLevel) {
        case 1:
            return Field()[static_cast<size_t>(Partner(me))];
        case 2:
        case 3: {
            // The entrant at the same stage in the local player's half (stage 2) or anywhere (3).
            const int level = GlobalVariable::championshipsLevel;
            // Rounds down to the first index of the half: position 6 gives 6 / 4 * 4 = 4, so 4 to
            // 7 are searched.
            const int from = level == 2 ? me / 4 * 4 : 0;
            const int to = level == 2 ? from + 4 : kEntrants;
            for (int i = from; i < to; ++i)
                if (i != me && Level(i) == level) return Field()[static_cast<size_t>(i)];
            return nullptr;
        }
        default:
            return nullptr;
    }
}

void Bracket::Advance(bool won) {
    if (!won || !Valid()) {
        GlobalVariable::championshipsLevel = 1;
        return;
    }
    const int me = GlobalVariable::chamoionshipMyPlayerIndex;
    ++Field()[static_cast<size_t>(me)]->playerChampionshipLevel;
    const int level = ++GlobalVariable::championshipsLevel;
    if (level == 2) {
        // The local player's own pair was settled by the game: position 5 skips k = 2, and pairs
        // 0, 1 and 3 are flipped.
        for (int k = 0; k < kEntrants / 2; ++k)
            if (me / 2 != k) CoinFlip(2 * k, 2 * k + 1);
    } else if (level == 3) {
        std::vector<int> other;
        // The two group winners of the other half stand at level 2; the one raised to 3 becomes
        // the opponent in the final.
        for (int i = 0; i < kEntrants; ++i)
            if (i / 4 != me / 4 && Level(i) == 2) other.push_back(i);
        if (other.size() == 2) CoinFlip(other[0], other[1]);
    }
}

void Bracket::Reset() {
    GlobalVariable::championshipsLevel = 1;
    Field().clear();
}
