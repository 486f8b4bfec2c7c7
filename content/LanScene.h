#pragma once

class Scene;

// The LAN match scene "LanPvP": the venue, the pool with the LAN ball and rack, the camera with its
// opening move, both players' names, both score cards, the turn banner, the pin indicator, and the
// pause, time-out, end and loading panels, over the match controller MultiPlayerManage.
void BuildLanGame(Scene& scene);
