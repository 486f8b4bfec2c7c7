#pragma once
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/runtime/Component.h"

enum class CameraClearFlags { SolidColor, Depth, Nothing };

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective view from its object's transform, looking down the transform's forward (+z).
// Screen points are pixels with y up from the bottom edge, and z the distance in front of the
// camera along its forward axis; they are computed from Screen's size, so they work headless too.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0;  // cameras draw in increasing depth

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    // The enabled camera tagged "MainCamera" (the most recently enabled one), else the first
    // enabled camera; null when there is none.
    static Camera* main();
    // Enabled cameras in drawing order (by depth, then by when they were enabled).
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 ViewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

private:
    long enableOrder_ = 0;
};
