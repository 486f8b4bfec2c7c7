#pragma once

class Lobby;
class Room;
class Transform;

// The LAN room screen inside the lobby's panel `panel`: the room list with its refresh, the
// create-room dialog with the name input, the searching overlay and the wait panel. Also
// registers the row template "RoomItem". `lobby` (may be null) is where Back returns.
Room* BuildRoomScreen(Transform* panel, Lobby* lobby);
