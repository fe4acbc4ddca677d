// Camera: projection between world space and screen pixels. The renderer draws each enabled
// camera's view in `depth` order; physics uses it to turn a screen press into a world ray.
// Screen coordinates have their origin at the bottom-left, y up, in pixels.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // normalised
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // The background colour drifts as ambient motion (see DrawCommand::ambient).
    bool ambientBackground = false;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Rect viewport{0, 0, 1, 1};  // normalised
    int cullingMask = ~0;

    // The camera tagged "MainCamera" in the active scene, else the first enabled one.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    float aspect() const;
    Rect pixelRect() const;

    // `screen.z` is the distance from the camera along its forward axis.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
