/*
 * Turns calls into numbered match messages and received messages back into effects. Each sender
 * passes through Send to LocalNetManager::SendOperateData, which, while the role is None or Host,
 * first feeds the text back to ProcessSyncMsg, so Apply can run nested inside a send. Apply turns
 * an id into atomics, events, a hand-over entry or a queued main-thread step; unreadable input
 * ends the stream, while out-of-range values are logged and dropped. m_lock must be free before a
 * send, because the echo of a profile message takes it.
 */
#include "lan/GameMgr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "core/Player.h"
#include "core/Singleton.h"
#include "core/TimerManager.h"
#include "core/UnScaleTimer.h"
#include "engine/flow/Loom.h"
#include "engine/platform/Debug.h"
#include "lan/LocalNetManager.h"
#include "lan/MatchHandover.h"
#include "lan/MulitPlayerUser.h"
#include "lan/Operate.h"

namespace {
// With a tick every 2 seconds, four silent ones make about 8 seconds without a beat.
constexpr int kSilentTicksToTimeOut = 4;
// Steering beyond this is no throw a player can make; a peer's larger value is held to it so the
// mirror ball stays on the lane's scale.
constexpr float kMaxAcex = 5.0f;

// The whole text must be a number: "12" passes, while "12x", " 12" and a value too large for int
// fail. On "12x" `out` has already been written, so callers must not use it after false.
bool ParseInt(const std::optional<std::string>& text, int& out) {
    if (!text || text->empty()) return false;
    const char* end = text->data() + text->size();
    const auto r = std::from_chars(text->data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

bool ParseFloat(const std::optional<std::string>& text, float& out) {
    if (!text || text->empty()) return false;
    const char* end = text->data() + text->size();
    const auto r = std::from_chars(text->data(), end, out);
    // from_chars also accepts "inf" and "nan", which would spread through the ball's position;
    // only finite values pass.
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// A short printable excerpt of a peer's text for the log.
std::string Excerpt(std::string_view s) {
    std::string out;
    // Bytes from 0x80 up become '?' whether char is signed (negative, below 0x20) or unsigned
    // (above 0x7E).
    for (char c : s.substr(0, 64)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (s.size() > 64) out += "...";
    return out;
}
}  // namespace

GameMgr& GameMgr::GetInstance() {
    return Singleton<GameMgr>::instance();
}

GameMgr::GameMgr() {
    // The heartbeat's timer leaves its registry when this goes at exit: the registry must be older.
    TimerManager::m_unscaleTimer();
}
// Defined here because the header only declares UnScaleTimer, and the unique_ptr needs the full
// type to delete it.
GameMgr::~GameMgr() = default;

std::string GameMgr::FloatText(float value) {
    char buf[32];
    // Seven digits hide float noise: 0.1f widens to 0.10000000149 and is written as "0.1".
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    return buf;
}

// Runs on the caller's thread. When the message is echoed, its local effect has been applied
// before this returns, connected or not.
void GameMgr::Send(int32_t id, std::optional<std::string> x, std::optional<std::string> y,
                   std::optional<std::string> z) {
    Operate op;
    op.id = id;
    op.x = std::move(x);
    op.y = std::move(y);
    op.z = std::move(z);
    LocalNetManager::GetInstance().SendOperateData(op.ToJson());
}

void GameMgr::SendHeartBeat() {
    // The echo of this passes fromPeer false, so our own beat cannot pass for an answer.
    Send(-1);
}
void GameMgr::SendStartFight() {
    Send(0);
}
void GameMgr::SendBallPosition(Vector3 p) {
    Send(1, FloatText(p.x), FloatText(p.y), FloatText(p.z));
}
void GameMgr::SendBallDirection(Vector3 p) {
    Send(2, FloatText(p.x), FloatText(p.y), FloatText(p.z));
}
void GameMgr::SendBallPower(Vector3 p) {
    Send(3, FloatText(p.x), FloatText(p.y), FloatText(p.z));
}
void GameMgr::SendEnterNextState() {
    Send(4);
}
void GameMgr::SendLaunchBallSpeed(float x, float y, float z) {
    Send(5, FloatText(x), FloatText(y), FloatText(z));
}
void GameMgr::SendResult(int score, int playerIndex) {
    Send(6, std::to_string(score), std::to_string(playerIndex));
}
void GameMgr::SwitchPlayType() {
    // On a Host the echo turns this phone into Guest before the text leaves, and the Guest that
    // receives it becomes Host.
    Send(7, std::to_string(GlobalVariable::lanPlayerCurrnetIndex.load()));
}
void GameMgr::SendGuestEnterRoom() {
    Send(8);
}
void GameMgr::SendStartGame() {
    Send(9);
}
void GameMgr::SendBallArcSpeed(float value) {
    Send(10, FloatText(value));
}
void GameMgr::SendCurrentPlayer() {
    // Carries the same index as message 7 but leaves the roles as they are.
    Send(11, std::to_string(GlobalVariable::lanPlayerCurrnetIndex.load()));
}
void GameMgr::SendShootInfo() {
    Send(13, std::string("True"));
}
void GameMgr::SendBallAcex(float acex) {
    Send(14, FloatText(acex));
}
void GameMgr::SendDownBottle(int index) {
    Send(15, std::to_string(index));
}
void GameMgr::SendPlayerTimeOut() {
    Send(17);
}

// Written as a JSON array inside the x text: pins 3 and 7 give "[3,7]", an empty list gives "[]".
void GameMgr::SendDownResult(const std::vector<int>& bottleList) {
    std::string list = "[";
    for (size_t i = 0; i < bottleList.size(); ++i) {
        if (i) list += ',';
        list += std::to_string(bottleList[i]);
    }
    Send(16, list + "]");
}

void GameMgr::RefreshOwnProfile() {
    // The text is built before locking, so the socket thread waits at most for a move.
    std::string json = MulitPlayerUser::FromLocalProfile().ToJson();
    std::lock_guard lock(m_lock);
    m_ownProfile = std::move(json);
}

void GameMgr::SendPlayerInfo() {
    RefreshOwnProfile();
    std::string json;
    {
        // Copied so that the lock is released before Send: the echo reaches PublishOpponent, which
        // takes the same non-recursive mutex.
        std::lock_guard lock(m_lock);
        json = m_ownProfile;
    }
    Send(12, json);
}

GameMgr::Outcome GameMgr::Drop(const std::string& why) {
    // A flooding peer must not flood the log: the first few drops, then every power of two.
    const uint32_t n = ++m_dropped;
    // Drops 1 to 16 are logged, 17 to 31 are not, 32 is (32 & 31 is 0), then 64, 128 and so on.
    if (n <= 16 || (n & (n - 1)) == 0)
        Debug::LogWarning("LAN message dropped (" + std::to_string(n) + "): " + why);
    return Outcome::Dropped;
}

bool GameMgr::ProcessSyncMsg(std::string_view json, bool fromPeer) {
    size_t start = 0;
    while (start < json.size()) {
        const size_t bar = json.find('|', start);
        const std::string_view piece =
            json.substr(start, bar == std::string_view::npos ? json.npos : bar - start);
        // For "A|B|" the pieces are "A" and "B"; after the last bar `start` equals the size and
        // the loop ends.
        start = bar == std::string_view::npos ? json.size() : bar + 1;
        if (piece.empty()) continue;
        Operate op;
        if (!Operate::FromJson(piece, op)) {
            Debug::LogError("Deserialize() Error: " + Excerpt(piece));
            return false;
        }
        const Outcome outcome = Apply(op, fromPeer);
        // The rest of this text is left unapplied, but true keeps the connection open. A Dropped
        // outcome just goes on to the next piece.
        if (outcome == Outcome::Stop) return true;
        if (outcome == Outcome::Broken) {
            Debug::LogError("Deserialize() Error: " + Excerpt(piece));
            return false;
        }
    }
    return true;
}

GameMgr::Outcome GameMgr::Apply(const Operate& op, bool fromPeer) {
    auto& handover = MatchHandover::GetInstance();
    // A closed hand-over counts as a drop, not as Broken, so a message that comes after the match
    // has ended does not cost the connection.
    auto noMatch = [&](bool reached) {
        return reached ? Outcome::Applied : Drop("no match for message " + std::to_string(op.id));
    };
    switch (op.id) {
        case -1:
            if (fromPeer) isGetHeartBeat = true;
            return Outcome::Applied;
        case 0:
            Debug::Log("Battle");
            // The enum needs the leading :: because the member function PlayType hides its name
            // inside the class.
            if (PlayType() == ::PlayType::Host) {
                EventsManage::GetInstance()->TriigerEvent(EventsKey::StartLocalGame, std::string("Host"));
                return Outcome::Stop;
            }
            // The role is stored before the event is raised, so a handler that asks for it finds
            // Guest.
            SetPlayType(::PlayType::Guest);
            EventsManage::GetInstance()->TriigerEvent(EventsKey::StartLocalGame, std::string("Guest"));
            return Outcome::Applied;
        case 1: {
            Vector3 p;
            // All three coordinates are read before anything is handed over; one bad number leaves
            // the ball's position untouched.
            if (!ParseFloat(op.x, p.x) || !ParseFloat(op.y, p.y) || !ParseFloat(op.z, p.z))
                return Outcome::Broken;
            return noMatch(handover.SetBallPostion(p));
        }
        case 2:
        case 3:
        case 4:
        case 5:
        case 10:
            return Outcome::Applied;  // kinds no one acts on
        case 6: {
            int score = 0, index = 0;
            if (!ParseInt(op.x, score) || !ParseInt(op.y, index)) return Outcome::Broken;
            // Text that is no number breaks the stream; a readable number out of range, such as 11
            // pins, loses only its own message.
            if (score < 0 || score > 10) return Drop("pin count " + std::to_string(score));
            if (index != 1 && index != 2) return Drop("player " + std::to_string(index));
            // The message carries pins first and player second; Score takes them the other way
            // round.
            return noMatch(handover.AddScore({index, score}));
        }
        case 7: {
            int index = 0;
            if (!ParseInt(op.x, index)) return Outcome::Broken;
            if (index != 1 && index != 2) return Drop("player " + std::to_string(index));
            GlobalVariable::lanPlayerCurrnetIndex = index;
            ::PlayType expected = ::PlayType::Guest;
            // Swaps Guest and Host, and leaves None alone. A failed exchange overwrites `expected`
            // with the current role, hence the fresh assignment before the second try.
            if (!m_playType.compare_exchange_strong(expected, ::PlayType::Host)) {
                expected = ::PlayType::Host;
                m_playType.compare_exchange_strong(expected, ::PlayType::Guest);
            }
            return Outcome::Applied;
        }
        case 8:
            if (PlayType() == ::PlayType::Host) {
                isGuestReady = true;
                // Sent from inside Apply: the echo comes back as message 9, which a Host passes
                // over, so the nesting ends there.
                SendStartGame();
            }
            return Outcome::Applied;
        case 9:
            if (PlayType() == ::PlayType::Guest) isHostReady = true;
            return Outcome::Applied;
        case 11: {
            int index = 0;
            if (!ParseInt(op.x, index)) return Outcome::Broken;
            if (index != 1 && index != 2) return Drop("player " + std::to_string(index));
            GlobalVariable::lanPlayerCurrnetIndex = index;
            return Outcome::Applied;
        }
        case 12: {
            MulitPlayerUser user;
            if (!op.x || !MulitPlayerUser::FromJson(*op.x, user)) return Outcome::Broken;
            auto player = user.ToPlayer();
            if (!player) return Outcome::Broken;
            PublishOpponent(std::move(player));
            // Only a Guest answers a profile. The Host that gets the answer sends nothing back, so
            // the exchange ends after one round.
            if (PlayType() == ::PlayType::Guest) {
                std::string json;
                {
                    std::lock_guard lock(m_lock);
                    json = m_ownProfile;
                }
                if (json.empty()) return Drop("no own profile to answer with");
                // Sent with the lock released, from the text taken earlier on the main thread.
                Send(12, json);
            }
            return Outcome::Applied;
        }
        case 13:
            return noMatch(handover.SetShoot());
        case 14: {
            float acex = 0;
            if (!ParseFloat(op.x, acex)) return Outcome::Broken;
            // A value of 7.5 is handed over as 5 and -9 as -5, instead of being dropped.
            return noMatch(handover.SetAcex(std::clamp(acex, -kMaxAcex, kMaxAcex)));
        }
        case 15: {
            int index = 0;
            if (!ParseInt(op.x, index)) return Outcome::Broken;
            if (index < 0 || index > 9) return Drop("pin " + std::to_string(index));
            return noMatch(handover.AddDownBottle(index));
        }
        case 16: {
            if (!op.x) return Outcome::Broken;
            // The x text is itself JSON. With exceptions turned off, a syntax error yields a
            // discarded value, tested on the next line.
            const auto list = nlohmann::json::parse(*op.x, nullptr, false);
            if (list.is_discarded() || !list.is_array()) return Outcome::Broken;
            std::vector<int> pins;
            for (const auto& e : list) {
                if (!e.is_number_integer()) return Outcome::Broken;
                // Read as 64 bits before the range check: cut to 32 bits, 4294967299 would pass as
                // pin 3.
                const auto v = e.get<int64_t>();
                if (v < 0 || v > 9) return Drop("pin " + std::to_string(v));
                // Repeats are kept once, so [3,3,7] hands over 3 and 7. One pin out of range drops
                // the whole list.
                if (std::find(pins.begin(), pins.end(), static_cast<int>(v)) == pins.end())
                    pins.push_back(static_cast<int>(v));
            }
            return noMatch(handover.SetBottleDownArray(std::move(pins)));
        }
        case 17:
            return noMatch(handover.SetTimeOut());
        default:
            // An unknown kind is skipped and the messages after it still apply.
            return Drop("unknown id " + std::to_string(op.id));
    }
}

void GameMgr::PublishOpponent(std::shared_ptr<Player> opponent) {
    {
        std::lock_guard lock(m_lock);
        m_opponent = std::move(opponent);
    }
    // One pending hand-over at a time, however many profiles arrive before the next frame.
    if (m_opponentQueued.exchange(true)) return;
    Loom::QueueOnMainThread([this] {
        // Cleared before the profile is taken: one that arrives later then queues a new step.
        // Cleared afterwards, a profile stored in between would stay here with nothing queued to
        // fetch it.
        m_opponentQueued = false;
        std::lock_guard lock(m_lock);
        // Empty when an earlier step already took the profile or Reset ran meanwhile; battlePlayer
        // then keeps its value.
        if (m_opponent) GlobalVariable::battlePlayer = std::move(m_opponent);
    });
}

void GameMgr::StartSendHeartBeat() {
    // A new match starts counting afresh: a count left at the time-out by an earlier match would
    // otherwise end this one at its first silent tick.
    heartBeatTimes = 0;
    isTimeout = false;
    SendHeartBeat();
    // Only a beat that comes in after this line counts at the first tick.
    isGetHeartBeat = false;
    if (!heartTimer)
        heartTimer = std::make_unique<UnScaleTimer>(HeartBeatTimeout, INT32_MAX, [this] { HeartTick(); });
    heartTimer->Start();
}

void GameMgr::HeartTick() {
    // Read and cleared in one step, so a beat set by the socket thread cannot be lost between the
    // two. A beat is sent only in reply to one heard, so a silent peer gets no more.
    if (isGetHeartBeat.exchange(false)) {
        heartBeatTimes = 0;
        SendHeartBeat();
        return;
    }
    // Silent ticks 1 to 3 return here and the fourth goes on; a beat in between sets the count
    // back to 0.
    if (++heartBeatTimes < kSilentTicksToTimeOut) return;
    MatchHandover::GetInstance().SetTimeOut();
    // Set even when the hand-over is closed and refuses the time-out.
    isTimeout = true;
    if (heartTimer) heartTimer->Stop();
}

void GameMgr::CloseTimer() {
    // The timer does not exist before the first match.
    if (heartTimer) heartTimer->Stop();
}

void GameMgr::Reset() {
    CloseTimer();
    SetPlayType(::PlayType::None);
    isGetHeartBeat = false;
    heartBeatTimes = 0;
    isTimeout = false;
    isHostReady = false;
    isGuestReady = false;
    m_dropped = 0;
    // m_opponentQueued is left alone: a step still queued finds no profile and clears the flag
    // itself.
    std::lock_guard lock(m_lock);
    m_ownProfile.clear();
    m_opponent.reset();
}
