/*
 * Builds the profiles the computer plays under. Both makers go through Base, which cleans the name
 * and draws level, coins and equipment around the local player's level; a fetched user then adds
 * id and picture. The results are fresh objects, so changing one leaves the local player
 * untouched.
 */
#include "versus/Opponents.h"

#include "core/GlobalVariable.h"
#include "engine/assets/Resources.h"
#include "engine/flow/Random.h"

namespace {
// Level 1 stands in while no local player is loaded, so the draws below still have a base.
int OwnLevel() {
    return GlobalVariable::currentPlayer ? GlobalVariable::currentPlayer->playerLv : 1;
}

// The upper ends of the draws are excluded: at own level 5, the range 10 to 50 gives level 5 to 7
// and 1000 to 4900 coins.
std::shared_ptr<Player> Base(const std::string& name, int coinsFrom, int coinsTo) {
    auto p = std::make_shared<Player>();
    p->playerName = Opponents::SafeName(name);
    p->playerLv = OwnLevel() + Random::Range(0, 3);
    p->playerCoins = Random::Range(coinsFrom, coinsTo) * 100;
    p->playerBallIndex = Random::Range(0, Opponents::kItemCount);
    p->playerLaneIndex = Random::Range(0, Opponents::kItemCount);
    p->playerPinIndex = Random::Range(0, Opponents::kItemCount);
    return p;
}

void TakeFetched(Player& p, const ServicePlayer& fetched) {
    p.playerFBId = fetched.facebookId;
    p.playerIcon = fetched.picture;
}
}  // namespace

// Walks the bytes, reading a sequence's length from its lead byte and checking that its
// continuation bytes are there. For "é" (C3 A9), C3 announces two bytes and A9 continues it, so
// both are copied and count as one character.
std::string Opponents::SafeName(const std::string& name) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < name.size() && chars < kNameLength;) {
        const auto c = static_cast<unsigned char>(name[i]);
        const size_t len = c < 0x80           ? 1
                           : (c >> 5) == 0x6  ? 2
                           : (c >> 4) == 0xE  ? 3
                           : (c >> 3) == 0x1E ? 4
                                              : 0;
        bool whole = len > 0 && i + len <= name.size();
        for (size_t k = 1; whole && k < len; ++k)
            whole = (static_cast<unsigned char>(name[i + k]) >> 6) == 0x2;
        if (!whole) {  // not UTF-8: skipped a byte at a time
            ++i;
            continue;
        }
        // Dropped control characters do not count toward the limit.
        if (len > 1 || (c >= 0x20 && c != 0x7F)) {
            out.append(name, i, len);
            ++chars;
        }
        i += len;
    }
    return out.empty() ? "Player" : out;
}

std::string Opponents::ShortName(const std::string& name, size_t length) {
    size_t chars = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        // A character starts at every byte that does not continue a UTF-8 sequence.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        // The cut comes only when one more character starts: with length 3, "abc" stays whole and
        // "abcd" becomes "abc…".
        if (chars++ == length) return name.substr(0, i) + "…";
    }
    return name;
}

std::shared_ptr<Player> Opponents::Versus(const ServicePlayer* fetched, const std::string& name) {
    auto p = Base(fetched ? fetched->username : name, 10, OwnLevel() * 10);
    if (fetched) {
        TakeFetched(*p, *fetched);
        p->playerChampionshipLevel = 0;
    } else {
        p->playerChampionshipLevel = 1;
        // The cleaned name is compared, so a name that was empty or unreadable also goes without a
        // portrait.
        if (p->playerName != "Player")
            p->playerIcon =
                Resources::Load<Texture2D>("Icon/" + std::to_string(Random::Range(1, kBuiltInIcons + 1)));
    }
    return p;
}

std::shared_ptr<Player> Opponents::Entrant(const ServicePlayer* fetched, int m) {
    auto p = fetched ? Base(fetched->username, 10, 3000) : Base("Player", m, OwnLevel() * 10);
    if (fetched) TakeFetched(*p, *fetched);
    p->playerChampionshipLevel = 1;
    return p;
}
