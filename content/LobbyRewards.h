#pragma once

class DialogBase;
class Lobby;
class Transform;

// The lobby's reward dialogs, built into the dialog layer: the seven-day check-in, the trial
// offer, the battle-pass offer and the battle-pass dialog with its 1000 levels.
namespace LobbyRewards {
void Build(Transform* layer, DialogBase* dialogs, Lobby* lobby);
}  // namespace LobbyRewards
