/*
 * Passes heard rooms from the listening thread to the main thread through one locked list, which
 * the reader empties by asking past its end.
 */
#include "lan/RoomManager.h"

#include "core/Singleton.h"
#include "engine/platform/Debug.h"

RoomManager& RoomManager::GetInstance() {
    return Singleton<RoomManager>::instance();
}

void RoomManager::AddRoom(const std::string& name, const std::string& Ip) {
    std::lock_guard lock(m_lock);
    if (m_roomInfo.size() >= kMaxRooms) {
        // Warned once until the list is emptied, so a flood does not fill the log as well.
        if (!m_fullLogged) Debug::LogWarning("room list full; announcements dropped until it is read");
        m_fullLogged = true;
        return;
    }
    Debug::Log("Find room:" + name + ",Ip:" + Ip);
    m_roomInfo.push_back({name, Ip});
}

std::optional<RoomInfo> RoomManager::GetRoomInfoAt(size_t idx) {
    std::lock_guard lock(m_lock);
    // Returned as a copy, so it stays valid after the lock is released.
    if (idx < m_roomInfo.size()) return m_roomInfo[idx];
    m_roomInfo.clear();
    m_fullLogged = false;
    return std::nullopt;
}

void RoomManager::ClearRoom() {
    std::lock_guard lock(m_lock);
    m_roomInfo.clear();
    m_fullLogged = false;
}

size_t RoomManager::Count() {
    std::lock_guard lock(m_lock);
    return m_roomInfo.size();
}
