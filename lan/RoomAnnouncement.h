#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The room announcement datagram: "Server find room", "|" and the room name, in UTF-16
// little-endian without byte-order mark or terminating zero.
class RoomAnnouncement {
public:
    static constexpr std::string_view kMarker = "Server find room";

    // The payload announcing `roomName` (UTF-8; invalid sequences become U+FFFD).
    static std::string Encode(std::string_view roomName);
    // The room name (UTF-8) of an accepted datagram: non-empty, the marker anywhere in its text,
    // the name being what lies between the first and the second "|" (or the end). A datagram with
    // the marker but no "|" names no room and is not accepted.
    static std::optional<std::string> Read(const char* payload, size_t size);

    static std::u16string ToUtf16(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);
};
