/*
 * Runs one body on one socket in a thread; the body must return once Stop cancels its socket, or
 * Stop waits forever.
 */
#include "lan/SocketWorker.h"

#include "engine/net/NetSocket.h"

bool SocketWorker::Start(std::shared_ptr<NetSocket> socket, std::function<void(NetSocket&)> body) {
    std::lock_guard lock(m_lock);
    if (thread_.joinable() && isRun) return false;
    // Assigning over a std::thread that is still joinable would terminate the program.
    if (thread_.joinable()) thread_.join();
    socket_ = socket;
    isRun = true;
    thread_ = std::thread([this, socket, body = std::move(body)] {
        body(*socket);
        isRun = false;
    });
    return true;
}

void SocketWorker::Stop() {
    std::thread ending;
    {
        std::lock_guard lock(m_lock);
        isRun = false;
        if (socket_) socket_->Cancel();
        socket_.reset();
        ending = std::move(thread_);
    }
    if (ending.joinable()) ending.join();
}
