#pragma once

// Runs once at program start, after the settings are loaded and before the first scene loads.
void InitGame();

// For a run that starts in a game scene rather than the lobby (a command-line choice): loads the
// saved data and scales the screen as the lobby's start-up would have done on the way in.
void StartOutsideLobby();
