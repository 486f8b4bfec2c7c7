#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class NetSocket;

// One background thread serving one socket, as the room announcer and the room listener each
// have: started with its socket, stopped by waking the socket and waiting for the thread to end.
class SocketWorker {
public:
    ~SocketWorker() { Stop(); }

    // False when a thread is still running (nothing starts then). A thread that ended on its own
    // is collected first.
    bool Start(std::shared_ptr<NetSocket> socket, std::function<void(NetSocket&)> body);
    // Any thread but the worker's own.
    void Stop();
    bool IsRun() const { return isRun; }

private:
    std::atomic<bool> isRun{false};
    std::mutex m_lock;  // guards the thread and the socket
    std::thread thread_;
    std::shared_ptr<NetSocket> socket_;
};
