/*
 * Keeps the enabled cameras in a list and converts points between world, viewport and screen
 * space. World points are first turned into camera space, where z is the distance along the
 * forward axis, and the screen methods build on the viewport ones through pixelRect.
 */
#include "platform/engine/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"

namespace engine {

namespace {
// Holds raw pointers in the order of enabling; OnDisable must run before a camera is freed.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

void Camera::OnEnable() {
    Enabled().push_back(this);
}
void Camera::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// Returns a filtered copy, so a caller may enable or disable cameras while walking it. The stable
// sort keeps cameras of equal depth in the order they were enabled.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Enabled())
        if (!c->destroyed() && c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    auto all = allCameras();
    for (Camera* c : all)
        if (c->CompareTag("MainCamera")) return c;
    // Without a tagged camera, the one with the lowest depth is taken.
    return all.empty() ? nullptr : all.front();
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = transform()->InverseTransformDirection(world - transform()->position());
    if (orthographic) {
        // With size 5, a point 2.5 units above the axis lands at 0.5 + 2.5 / 10 = 0.75.
        float halfH = orthographicSize, halfW = orthographicSize * aspect();
        return {0.5f + local.x / (2 * halfW), 0.5f + local.y / (2 * halfH), local.z};
    }
    float z = local.z;
    float halfH = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * z;
    float halfW = halfH * aspect();
    // At the camera's own plane the view has no extent, so the centre is returned instead of
    // dividing by zero.
    if (std::fabs(z) < 1e-6f) return {0.5f, 0.5f, z};
    return {0.5f + local.x / (2 * halfW), 0.5f + local.y / (2 * halfH), z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    // In perspective the view grows with z, so z = 0 gives the camera's position for any x and y.
    float z = vp.z;
    float halfH =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * z;
    float halfW = halfH * aspect();
    Vector3 local{(vp.x - 0.5f) * 2 * halfW, (vp.y - 0.5f) * 2 * halfH, z};
    return transform()->position() + transform()->TransformDirection(local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 vp = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    Vector3 vp{r.width > 0 ? (screen.x - r.x) / r.width : 0.5f,
               r.height > 0 ? (screen.y - r.y) / r.height : 0.5f, screen.z};
    return ViewportToWorldPoint(vp);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // Orthographic rays are parallel and differ in origin alone.
    if (orthographic) {
        Vector3 o = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
        return {o, transform()->forward().normalized()};
    }
    // Any positive distance would give the same direction; 1 is enough.
    Vector3 far = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    Vector3 origin = transform()->position();
    Vector3 dir = (far - origin).normalized();
    return {origin + dir * nearClipPlane, dir};
}

}  // namespace engine
