#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "lan/PlayType.h"

class Operate;
class Player;
class UnScaleTimer;

// The vocabulary of a LAN match: builds every message, keeps this phone's role, runs the
// heartbeat and applies every message received (or echoed) to its effect. Dispatch runs on the
// socket thread and on the sender's thread; what it changes reaches the main thread through
// atomics, the match hand-over and the main-thread queue, never as a plain shared write.
class GameMgr {
public:
    static GameMgr& GetInstance();

    ::PlayType PlayType() const { return m_playType.load(std::memory_order_acquire); }
    void SetPlayType(::PlayType t) { m_playType.store(t, std::memory_order_release); }

    // The message senders, one per kind (ids -1 to 17).
    void SendHeartBeat();
    void SendStartFight();
    void SendBallPosition(Vector3 pos);
    void SendBallDirection(Vector3 pos);
    void SendBallPower(Vector3 pos);
    void SendEnterNextState();
    void SendLaunchBallSpeed(float x, float y, float z);
    void SendResult(int score, int playerIndex);
    void SwitchPlayType();
    void SendGuestEnterRoom();
    void SendStartGame();
    void SendBallArcSpeed(float value);
    void SendCurrentPlayer();
    void SendPlayerInfo();
    void SendShootInfo();
    void SendBallAcex(float acex);
    void SendDownBottle(int index);
    void SendDownResult(const std::vector<int>& bottleList);
    void SendPlayerTimeOut();

    // Applies a text of one or more messages, each closed by "|". False when a body or a number
    // in it cannot be read: the rest is not applied and the stream it came from is given up.
    // `fromPeer` is false for the local echo, whose heartbeat is not the other phone's.
    bool ProcessSyncMsg(std::string_view json, bool fromPeer = true);

    // Main thread, at the match start: one heartbeat now, then a tick every HeartBeatTimeout
    // seconds (a scene's TimerManager counts it); the fourth silent tick in a row times out.
    void StartSendHeartBeat();
    void CloseTimer();
    // Main thread: takes this phone's profile as the profile message will carry it, so that an
    // answer sent from the socket thread never reads the live profile.
    void RefreshOwnProfile();

    bool isBothReady() const { return isHostReady && isGuestReady; }
    // Back to the start values (tests, and a fresh room screen keeps the role only).
    void Reset();

    // Floats as the messages carry them: at most 7 significant digits ("0.05", "-0.1", "1E-05").
    static std::string FloatText(float value);

    const float HeartBeatTimeout = 2.0f;
    std::atomic<bool> isGetHeartBeat{false};
    int heartBeatTimes = 0;  // main thread
    std::atomic<bool> isTimeout{false};
    std::atomic<bool> isHostReady{false};
    std::atomic<bool> isGuestReady{false};

private:
    enum class Outcome { Applied, Dropped, Stop, Broken };

    GameMgr();
    ~GameMgr();
    template <class T>
    friend class Singleton;

    void Send(int32_t id, std::optional<std::string> x = {}, std::optional<std::string> y = {},
              std::optional<std::string> z = {});
    Outcome Apply(const Operate& op, bool fromPeer);
    Outcome Drop(const std::string& why);
    void HeartTick();
    void PublishOpponent(std::shared_ptr<Player> opponent);

    std::atomic<::PlayType> m_playType{::PlayType::None};
    std::unique_ptr<UnScaleTimer> heartTimer;  // made once, restarted for every match

    std::mutex m_lock;                   // guards the two below
    std::string m_ownProfile;            // the profile message's text, taken on the main thread
    std::shared_ptr<Player> m_opponent;  // the latest profile received, not yet on the main thread
    std::atomic<bool> m_opponentQueued{false};
    std::atomic<uint32_t> m_dropped{0};
};
