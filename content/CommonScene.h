#pragma once

class Camera;

// The main camera (tagged "MainCamera"), the scene's light and its sound manager (only the first
// one made in a run stays).
Camera* BuildSceneBasics();
