/*
 * Tracks the enabled cameras and converts points between world, viewport and screen. Enabling
 * lists a camera and numbers it; main and allCameras choose and sort by those numbers. Screen
 * conversions go through the viewport ones, which share one half-angle tangent and the aspect of
 * the current Screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/EnabledList.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace {
EnabledList<Camera>& Cameras() {
    static EnabledList<Camera> list;
    return list;
}
// Only grows, so a camera enabled again counts as the newest.
long nextEnableOrder = 0;

// Half the view's height at distance 1: about 0.577 for 60 degrees.
float TanHalfFov(const Camera& c) {
    return std::tan(c.fieldOfView * Mathf::Deg2Rad * 0.5f);
}
}  // namespace

// A camera left in the list after its end would be a dangling pointer for main and allCameras.
Camera::~Camera() {
    Cameras().Remove(this);
}

void Camera::OnEnable() {
    enableOrder_ = nextEnableOrder++;
    Cameras().Add(this);
}

void Camera::OnDisable() {
    Cameras().Remove(this);
}

// The tagged camera enabled last wins; with none tagged it is the first listed, or null when the
// list is empty.
Camera* Camera::main() {
    Camera* tagged = nullptr;
    for (Camera* c : Cameras().items())
        if (c->CompareTag("MainCamera") && (!tagged || c->enableOrder_ > tagged->enableOrder_)) tagged = c;
    if (tagged) return tagged;
    return Cameras().items().empty() ? nullptr : Cameras().items().front();
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, since main relies on the list's own order.
    std::vector<Camera*> out = Cameras().items();
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->enableOrder_ < b->enableOrder_;
    });
    return out;
}

int Camera::pixelWidth() const {
    // At least 1, so aspect never divides by zero.
    return std::max(1, Screen::width);
}
int Camera::pixelHeight() const {
    return std::max(1, Screen::height);
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Scale is left out, so a scaled object does not distort its view.
    return (Matrix4x4::Translate(transform->position()) * Matrix4x4::Rotate(transform->rotation())).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Quaternion inv = transform->rotation().Inverse();
    Vector3 v = inv * (world - transform->position());  // camera space: x right, y up, z forward
    float t = TanHalfFov(*this);
    // Avoids a division by zero in the camera's plane. The true z is returned: when negative, the
    // point lies behind and its x and y are mirrored.
    float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
    return {0.5f + 0.5f * v.x / (z * t * aspect()), 0.5f + 0.5f * v.y / (z * t), v.z};
}

// vp.z is the depth along the view direction, not the distance to the point. At 60 degrees, y =
// 0.75 and z = 10 give 2.89 up, and WorldToViewportPoint turns that back into 0.75.
Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    float t = TanHalfFov(*this);
    Vector3 local{(vp.x * 2.0f - 1.0f) * vp.z * t * aspect(), (vp.y * 2.0f - 1.0f) * vp.z * t, vp.z};
    return transform->position() + transform->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 vp = WorldToViewportPoint(world);
    return {vp.x * pixelWidth(), vp.y * pixelHeight(), vp.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint({s.x / pixelWidth(), s.y / pixelHeight(), s.z});
}

Ray Camera::ScreenPointToRay(const Vector2& s) const {
    // Any positive depth gives the same direction; the ray starts at the camera itself, not at the
    // near plane.
    Vector3 far = ScreenToWorldPoint({s.x, s.y, 1.0f});
    Vector3 origin = transform->position();
    return {origin, (far - origin).normalized()};
}
