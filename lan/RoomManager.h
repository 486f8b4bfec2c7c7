#pragma once
#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "lan/RoomInfo.h"

// The rooms heard since the screen last read them, in arrival order: filled by the listening
// thread, read and emptied by the main thread. Every announcement is kept (the screen drops
// repeats by address), up to a bound that a flood of datagrams cannot pass.
class RoomManager {
public:
    static constexpr size_t kMaxRooms = 1024;

    static RoomManager& GetInstance();

    void AddRoom(const std::string& name, const std::string& Ip);
    // The entry at idx; at or past the end the whole list is emptied and nothing is returned.
    std::optional<RoomInfo> GetRoomInfoAt(size_t idx);
    void ClearRoom();
    size_t Count();

private:
    std::mutex m_lock;
    std::vector<RoomInfo> m_roomInfo;  // guarded by m_lock
    bool m_fullLogged = false;
};
