#pragma once

// Runs once at program start, after the settings are loaded and before the first scene loads.
void InitGame();
