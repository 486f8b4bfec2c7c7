/*
 * Carries a player's profile between phones as a JSON object of text members. FromLocalProfile and
 * ToJson build the outgoing text; FromJson and then ToPlayer turn a received one into a Player.
 * FromJson checks only that members are text, and ToPlayer checks the numbers, so both must
 * succeed before a profile is used.
 */
#include "lan/MulitPlayerUser.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/GlobalVariable.h"
#include "core/Player.h"
#include "engine/platform/Debug.h"
#include "lan/TextMembers.h"

namespace {
constexpr int kItemCount = 20;

bool ParseInt(const std::optional<std::string>& text, int32_t& out) {
    if (!text || text->empty()) return false;
    const char* begin = text->data();
    const char* end = begin + text->size();
    const auto r = std::from_chars(begin, end, out);
    // Trailing characters fail, so "5a" is not taken as 5; absent and empty text fail too.
    return r.ec == std::errc() && r.ptr == end;
}

// The members in the order they are written.
template <class U>
auto Members(U& u) {
    using Field = decltype(&u.userName);
    // Writing and reading share this table, so the names cannot drift apart. For a const user the
    // pointers are to const, which lets ToJson use it as well.
    return std::array<std::pair<const char*, Field>, 8>{{{"userName", &u.userName},
                                                         {"userLevel", &u.userLevel},
                                                         {"userExp", &u.userExp},
                                                         {"userCoins", &u.userCoins},
                                                         {"userFbId", &u.userFbId},
                                                         {"userBallIndex", &u.userBallIndex},
                                                         {"userPinIndex", &u.userPinIndex},
                                                         {"userLaneIndex", &u.userLaneIndex}}};
}

int32_t ItemIndex(int32_t index, const char* what) {
    // Valid indexes are 0 to 19; 20 or -1 is logged and becomes 0, so a bad item does not cost the
    // whole profile.
    if (index >= 0 && index < kItemCount) return index;
    Debug::LogWarning(std::string("opponent's ") + what + " index " + std::to_string(index) +
                      " is no item; 0 used");
    return 0;
}
}  // namespace

MulitPlayerUser MulitPlayerUser::FromLocalProfile() {
    MulitPlayerUser u;
    const auto& p = GlobalVariable::currentPlayer;
    if (!p) return u;
    const Trial& t = GlobalVariable::trialInfo;
    u.userName = p->playerName;
    u.userLevel = std::to_string(p->playerLv);
    u.userExp = std::to_string(p->playerExp);
    u.userCoins = std::to_string(p->playerCoins);
    if (!p->playerFBId.empty()) u.userFbId = p->playerFBId;
    // A trial item other than 0 goes out in place of the owned one: trial 3 with own ball 7 sends
    // "3". The pin set and lane follow the same rule.
    u.userBallIndex = std::to_string(t.ballTrial != 0 ? t.ballTrial : p->playerBallIndex);
    u.userPinIndex = std::to_string(t.pinTrial != 0 ? t.pinTrial : p->playerPinIndex);
    u.userLaneIndex = std::to_string(t.laneTrial != 0 ? t.laneTrial : p->playerLaneIndex);
    return u;
}

std::string MulitPlayerUser::ToJson() const {
    std::string out;
    JsonWriter w(out);
    w.BeginObject();
    WriteTextMembers(w, Members(*this));
    w.EndObject();
    return out;
}

bool MulitPlayerUser::FromJson(std::string_view json, MulitPlayerUser& out) {
    const auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    for (const auto& [key, field] : Members(out)) {
        const auto it = j.find(key);
        // A missing or null member is cleared, so nothing from an earlier use of `out` remains.
        // Any other type than text fails, with the members before it already overwritten; unknown
        // names are ignored.
        if (it == j.end() || it->is_null())
            field->reset();
        else if (it->is_string())
            *field = it->get<std::string>();
        else
            return false;
    }
    return true;
}

std::shared_ptr<Player> MulitPlayerUser::ToPlayer() const {
    int32_t level = 0, exp = 0, coins = 0, ball = 0, pin = 0, lane = 0;
    // All six numbers are required, and one that is missing or unreadable gives null, which
    // GameMgr::Apply treats as a broken message. Name and userFbId may be absent and become empty.
    if (!ParseInt(userLevel, level) || !ParseInt(userExp, exp) || !ParseInt(userCoins, coins) ||
        !ParseInt(userBallIndex, ball) || !ParseInt(userPinIndex, pin) || !ParseInt(userLaneIndex, lane))
        return nullptr;
    // The lane is passed before the pin set, unlike the order of the members; both are plain
    // integers, so the compiler would not notice a swap.
    return std::make_shared<Player>(userName.value_or(""), userFbId.value_or(""), nullptr, level, exp, 0,
                                    coins, ItemIndex(ball, "ball"), ItemIndex(lane, "lane"),
                                    ItemIndex(pin, "pin set"), 0, 0);
}
