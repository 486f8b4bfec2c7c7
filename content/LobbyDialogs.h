#pragma once
#include <string>

#include "engine/ui/Placement.h"

class DialogBase;
class GameMessage;
class Lobby;
class Transform;

// The lobby's dialog layer over every panel: the dimming backdrop and the nine dialogs, each left
// at size zero and hidden; and the floating message, money tip and reward pop-up above them.
namespace LobbyDialogs {
// Builds the layer under `canvas`; `message` gets its three floating objects. Dialogs are named
// by the names ShowDialog opens them with.
DialogBase* Build(Transform* canvas, GameMessage* message, Lobby* lobby);

// A dialog box: a light panel named `name` with a ribbon title and a close button "Close" at its
// top right, hidden at size zero.
Transform* Frame(Transform* layer, const std::string& name, const std::string& title, Vector2 size);
}  // namespace LobbyDialogs
