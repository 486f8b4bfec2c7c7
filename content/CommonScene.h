#pragma once

class Camera;

// The copy of the log into "log.txt" for the whole run, made by the first scene that loads.
void KeepRunLog();

// The copy of the run's log (KeepRunLog), the main camera (tagged "MainCamera"), the scene's light
// and its sound manager (only the first one made in a run stays).
Camera* BuildSceneBasics();
