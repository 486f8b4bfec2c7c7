#pragma once

class Camera;

// The main camera (tagged "MainCamera") and the scene's light.
Camera* BuildCameraAndLight();
