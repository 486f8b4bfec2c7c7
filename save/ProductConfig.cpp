/*
 * Fills the seven product lists from one JSON catalogue, with built-in lists to fall back on.
 * LoadCatalogue reads and parses the file, then ReadList takes each list in turn, checks its
 * length and passes every entry to the Read overload for its type, which checks the values. A list
 * is taken whole from the file or replaced whole, independently of the others, so a fault in one
 * leaves the rest in use. The load without a path runs at most once, guarded by g_loaded; the one
 * with a path always reloads.
 */
#include "save/ProductConfig.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/JsonReader.h"
#include "engine/platform/Debug.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/SafeJson.h"
#include "engine/platform/Settings.h"

namespace {
constexpr int kItems = ProductConfig::kItemCount;
// Positions count from 0, so in the built-in lists these are "Ball 5" and "Pins 3".
constexpr int kCheckInBall = 4;  // the check-in grants exactly these two items
constexpr int kCheckInPin = 2;

// Matches the member's text exactly, case included, and casts the position found to the enum. On
// success `error` is left untouched.
template <class E, size_t N>
bool ReadEnum(const nlohmann::json& j, const char* name, const char* const (&names)[N], E& field,
              std::string& error) {
    std::string text;
    JsonReader r(j);
    r.Read(name, text);
    if (!r.ok()) {
        error = r.error();
        return false;
    }
    // A member present as "" takes this path too.
    if (text.empty()) return true;  // absent: keep the default
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) {
            field = static_cast<E>(i);
            return true;
        }
    error = std::string("member \"") + name + "\" is not one of the known names: " + text;
    return false;
}

// The order must follow the enumerators, because ReadEnum casts the index: "CHECKIN" is stored as
// value 2.
constexpr const char* kUnlockTypes[] = {"COINS", "GEMS", "CHECKIN"};
constexpr const char* kRewardTypes[] = {"BALL", "PIN", "LANE", "MONEY"};

// Overwrites `error`, so it has to come before the other checks in a chain. ReadList stops at a
// non-empty `error`, so a successful read must leave it empty.
bool Finish(const JsonReader& r, std::string& error) {
    error = r.error();
    return r.ok();
}

// Prices, amounts and shares are never negative (a negative price would pay the buyer) and a
// share is a finite fraction of at most ten times the amount.
bool Amount(const char* name, int32_t value, std::string& error) {
    if (value >= 0) return true;
    error = std::string("member \"") + name + "\" is negative";
    return false;
}
// Both bounds are included: with most = 10, 0 and 10 pass, while 10.5, NaN and infinity fail.
bool Share(const char* name, float value, float most, std::string& error) {
    if (std::isfinite(value) && value >= 0 && value <= most) return true;
    // The cast prints the limit as 10; to_string on the float itself would give 10.000000.
    error =
        std::string("member \"") + name + "\" is not between 0 and " + std::to_string(static_cast<int>(most));
    return false;
}
constexpr float kMostBuff = 10;
constexpr float kMostPrice = 1000000;

// Balls, pin sets and lanes share one shape under different member names.
template <class T>
bool ReadItem(const nlohmann::json& j, const char* nameKey, const char* iconKey, std::string T::*name,
              std::string T::*icon, T& item, std::string& error) {
    JsonReader r(j);
    r.Read(nameKey, item.*name);
    r.Read("coinsBuff", item.coinsBuff);
    r.Read("unlockPrice", item.unlockPrice);
    r.Read(iconKey, item.*icon);
    // The chain stops at the first failed check, so `error` describes that one.
    return Finish(r, error) && Share("coinsBuff", item.coinsBuff, kMostBuff, error) &&
           Amount("unlockPrice", item.unlockPrice, error) &&
           ReadEnum(j, "unlockType", kUnlockTypes, item.unlockType, error);
}

// ReadList chooses among these overloads by entry type. A new entry type needs its own overload,
// declared above that template so that the call can find it.
bool Read(const nlohmann::json& j, ProductConfig::BallProperty& b, std::string& error) {
    if (!ReadItem(j, "ballName", "ballIcon", &ProductConfig::BallProperty::ballName,
                  &ProductConfig::BallProperty::ballIcon, b, error))
        return false;
    // A second reader over the same object picks up the members only balls have. Speed and
    // strength are text and get no range check.
    JsonReader r(j);
    r.Read("ballSpeed", b.ballSpeed);
    r.Read("ballStrong", b.ballStrong);
    r.Read("effectName", b.effectName);
    return Finish(r, error);
}

bool Read(const nlohmann::json& j, ProductConfig::PinProperty& p, std::string& error) {
    return ReadItem(j, "pinName", "pinIcon", &ProductConfig::PinProperty::pinName,
                    &ProductConfig::PinProperty::pinIcon, p, error);
}

bool Read(const nlohmann::json& j, ProductConfig::LaneProperty& l, std::string& error) {
    return ReadItem(j, "laneName", "laneIcon", &ProductConfig::LaneProperty::laneName,
                    &ProductConfig::LaneProperty::laneIcon, l, error);
}

bool Read(const nlohmann::json& j, ProductConfig::GemPropertry& g, std::string& error) {
    JsonReader r(j);
    r.Read("gemsId", g.gemsId);
    r.Read("gemsNum", g.gemsNum);
    r.Read("gemsPrice", g.gemsPrice);
    return Finish(r, error) && Amount("gemsNum", g.gemsNum, error) &&
           Share("gemsPrice", g.gemsPrice, kMostPrice, error);
}

bool Read(const nlohmann::json& j, ProductConfig::CoinPropertry& c, std::string& error) {
    JsonReader r(j);
    r.Read("coinsNum", c.coinsNum);
    r.Read("gemPrice", c.gemPrice);
    return Finish(r, error) && Amount("coinsNum", c.coinsNum, error) && Amount("gemPrice", c.gemPrice, error);
}

bool Read(const nlohmann::json& j, ProductConfig::LoginProperty& l, std::string& error) {
    JsonReader r(j);
    r.Read("rewardNum", l.rewardNum);
    // rewardType draws on the unlock names and reward on its own list, so "GEMS" with "MONEY" is
    // accepted, while an unknown name in either rejects the entry.
    return Finish(r, error) && Amount("rewardNum", l.rewardNum, error) &&
           ReadEnum(j, "rewardType", kUnlockTypes, l.rewardType, error) &&
           ReadEnum(j, "reward", kRewardTypes, l.reward, error);
}

bool Read(const nlohmann::json& j, ProductConfig::SceneProperty& s, std::string& error) {
    JsonReader r(j);
    r.Read("sceneName", s.sceneName);
    r.Read("prizeNum", s.prizeNum);
    r.Read("entryFee", s.entryFee);
    return Finish(r, error) && Amount("prizeNum", s.prizeNum, error) && Amount("entryFee", s.entryFee, error);
}

// The built-in lists, used where the catalogue file fails: plain but complete, so that every
// position the game relies on exists.
template <class T>
std::vector<T> DefaultItems(const char* label, const char* iconFolder, int checkInIndex, std::string T::*name,
                            std::string T::*icon) {
    std::vector<T> v(kItems);
    for (int i = 0; i < kItems; ++i) {
        T& item = v[i];
        item.*name = std::string(label) + " " + std::to_string(i + 1);
        // Position 3 becomes item 4 with a coinsBuff of 0.03 and an icon path ending in "/4".
        item.coinsBuff = 0.01f * static_cast<float>(i);
        // The check-in test comes first, since positions 4 and 2 would otherwise fall under COINS.
        item.unlockType = i == checkInIndex ? UnlockType::CHECKIN
                          : i < 10          ? UnlockType::COINS
                                            : UnlockType::GEMS;
        // Position 3 costs 3000 coins and position 12 costs 240 gems. The first item is a COINS
        // item at price 0, and the check-in ball gets 20 * 4 = 80.
        item.unlockPrice = item.unlockType == UnlockType::COINS ? 1000 * i : 20 * i;
        item.*icon = std::string("Icon/") + iconFolder + "/" + std::to_string(i + 1);
    }
    return v;
}

std::vector<ProductConfig::BallProperty> DefaultBalls() {
    auto v = DefaultItems("Ball", "Ball", kCheckInBall, &ProductConfig::BallProperty::ballName,
                          &ProductConfig::BallProperty::ballIcon);
    // Both texts rise by 2 per position: "50" for the first ball, "58" for the fifth.
    for (size_t i = 0; i < v.size(); ++i) v[i].ballSpeed = v[i].ballStrong = std::to_string(50 + 2 * i);
    return v;
}

std::vector<ProductConfig::GemPropertry> DefaultGems() {
    return {
        {"pinfall.gems.60", 60, 0.99f}, {"pinfall.gems.330", 330, 4.99f}, {"pinfall.gems.700", 700, 9.99f}};
}

std::vector<ProductConfig::CoinPropertry> DefaultCoins() {
    return {{1000, 10}, {5500, 50}, {12000, 100}};
}

std::vector<ProductConfig::LoginProperty> DefaultLogins() {
    using U = UnlockType;
    using R = RewardType;
    // ReadList does not check the defaults, so this list must itself keep to the seven entries
    // demanded of the file. The third and seventh are the check-in pin and ball.
    return {{U::COINS, R::MONEY, 200}, {U::GEMS, R::MONEY, 5},  {U::CHECKIN, R::PIN, 1},
            {U::COINS, R::MONEY, 500}, {U::GEMS, R::MONEY, 10}, {U::COINS, R::MONEY, 1000},
            {U::CHECKIN, R::BALL, 1}};
}

std::vector<ProductConfig::SceneProperty> DefaultScenes() {
    return {{"Rookie Alley", 400, 200}, {"Downtown Bowl", 2000, 1000}, {"Champions Arena", 10000, 5000}};
}

// Reads one list; on any fault logs it and returns the defaults instead.
template <class T>
std::vector<T> ReadList(const nlohmann::json& root, const char* name, size_t minCount, size_t maxCount,
                        std::vector<T> defaults, const std::string& path, bool& allFromFile) {
    std::string error;
    std::vector<T> list;
    auto it = root.is_object() ? root.find(name) : root.end();
    // When the file could not be read, root is still null, so every list ends up here and takes
    // its defaults.
    if (!root.is_object())
        error = "not a JSON object";
    else if (it == root.end() || !it->is_array())
        error = "no list";
    else if (it->size() < minCount || it->size() > maxCount)
        error = std::to_string(it->size()) + " entries, expected " + std::to_string(minCount) +
                (maxCount == minCount ? "" : " or more");
    else
        for (size_t i = 0; i < it->size() && error.empty(); ++i) {
            T item;
            // The first bad entry sets `error` and ends the loop. If entry 7 fails, the seven
            // already read are dropped too, so file and built-in entries are never mixed within a
            // list.
            if (Read((*it)[i], item, error))
                list.push_back(std::move(item));
            else
                error = "entry " + std::to_string(i) + ": " + error;
        }
    if (error.empty()) return list;
    Debug::LogWarning("ProductConfig: " + path + ": " + name + ": " + error + "; using the built-in list");
    // Only ever cleared here, so one failed list is enough to make LoadCatalogue return false even
    // if later lists read well.
    allFromFile = false;
    return defaults;
}

// Set by either LoadCatalogue, whether or not the file could be used.
bool g_loaded = false;
}  // namespace

void ProductConfig::Awake() {
    LoadCatalogue();
}

std::string ProductConfig::CataloguePath() {
    // An absent or empty setting falls back to the content folder under a path fixed at build
    // time.
    std::string dir = Settings::GetString("content.dir", "");
    if (dir.empty()) dir = std::string(PINFALL_SOURCE_DIR) + "/content";
    return dir + "/catalogue.json";
}

void ProductConfig::LoadCatalogue() {
    if (g_loaded) return;
    LoadCatalogue(CataloguePath());
}

bool ProductConfig::LoadCatalogue(const std::string& path) {
    // Set before reading, so a failed load is not retried by the overload without a path. Lists
    // loaded from an explicit path also survive a later Awake.
    g_loaded = true;
    nlohmann::json root;
    std::string text, error;
    if (DurableFile::Read(path, text, error, SafeJson::kMaxSize) != DurableFile::ReadResult::Ok)
        Debug::LogWarning("ProductConfig: cannot read " + path + " (" + error + ")");
    else if (!SafeJson::Parse(text, root, error))
        Debug::LogWarning("ProductConfig: " + path + " is not used (" + error + ")");
    bool allFromFile = true;
    // As an upper limit this accepts a list of any length.
    constexpr size_t kAny = SIZE_MAX;
    // Items are identified by position, and save keys such as "BALL4" use it, so balls, pins and
    // lanes must each have exactly kItems entries.
    balls = ReadList(root, "balls", kItems, kItems, DefaultBalls(), path, allFromFile);
    pins = ReadList(root, "pins", kItems, kItems,
                    DefaultItems("Pins", "Pin", kCheckInPin, &PinProperty::pinName, &PinProperty::pinIcon),
                    path, allFromFile);
    // -1 matches no position, so no built-in lane is a CHECKIN item.
    lanes = ReadList(root, "lanes", kItems, kItems,
                     DefaultItems("Lane", "Lane", -1, &LaneProperty::laneName, &LaneProperty::laneIcon), path,
                     allFromFile);
    gems = ReadList(root, "gems", 1, kAny, DefaultGems(), path, allFromFile);
    coins = ReadList(root, "coins", 1, kAny, DefaultCoins(), path, allFromFile);
    logins = ReadList(root, "logins", 7, 7, DefaultLogins(), path, allFromFile);
    scenes = ReadList(root, "scenes", 3, 3, DefaultScenes(), path, allFromFile);
    return allFromFile;
}
