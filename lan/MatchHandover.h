#pragma once
#include <mutex>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"

// What the match messages hand to the match controller. The dispatcher writes from the socket
// thread (or the sender's own thread, for the echo); the controller takes everything at its next
// physics step on the main thread. One lock publishes each value together with the flag that
// announces it. While no match controller exists the hand-over is closed and drops what comes.
class MatchHandover {
public:
    struct Score {
        int playerIndex;  // 1 server side, 2 client side
        int pins;
    };
    // Everything written since the last take.
    struct Taken {
        std::optional<Vector3> ballPostion;
        std::vector<Score> scores;  // in arrival order
        bool isShoot = false;
        std::optional<float> acex;
        std::vector<int> downBottles;  // message 15, in arrival order
        std::optional<std::vector<int>> bottleDownArray;
        bool isTimeOut = false;
    };

    static MatchHandover& GetInstance();

    void Open();   // the match controller starts (main thread)
    void Close();  // it goes; what was not taken is dropped
    bool IsOpen();

    // Each returns false (and changes nothing) while closed.
    bool SetBallPostion(Vector3 p);
    bool AddScore(Score s);
    bool SetShoot();
    bool SetAcex(float acex);
    bool AddDownBottle(int index);
    bool SetBottleDownArray(std::vector<int> pins);
    bool SetTimeOut();

    Taken Take();

private:
    template <class Change>
    bool Write(Change change);  // under the lock, while open

    static constexpr size_t kMaxQueued = 64;  // a flooding peer cannot grow the queues further

    std::mutex m_lock;
    bool open_ = false;
    Taken pending_;
};
