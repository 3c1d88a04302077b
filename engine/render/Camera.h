#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>

namespace Engine {

// Whether the camera also renders a depth texture for the shaders.
enum class DepthTextureMode : uint8_t { None, Depth };

// A perspective camera on its object. It looks along the object's forward (+z turned by the
// object's world rotation) with the object's up (+y turned) up, so that +x is to the right
// on the screen; the object's scale plays no part. Its picture fills the screen it is drawn
// to, whose width over height is its aspect: the caller gives that screen's size in pixels
// (the renderer its drawing surface's), so the camera holds no screen of its own.
//
// Screen points are (x, y, z): pixels from the bottom-left corner, y up, and z the distance
// in front of the camera along its view direction (not along the ray), so that every point
// at one z lies in one plane square to the view direction. A world point behind the camera
// gets a negative z (and mirrored x and y).
class Camera : public Behaviour<Camera> {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;

    // The first camera marked main among the enabled ones on active objects, in the order
    // they were enabled; null when there is none.
    static Camera* Main();

    bool IsMain() const { return isMain; }
    void SetMain(bool value) { isMain = value; }

    // Vertical field of view, degrees.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    // On a screen narrower than this aspect the view keeps the width it has at this aspect
    // and sees more above and below instead, so that a tall phone does not cut off the sides
    // of what a wider one shows; 0 (the default) keeps the vertical field of view always.
    float NarrowestAspect() const { return narrowestAspect; }
    void SetNarrowestAspect(float aspect) { narrowestAspect = aspect; }
    float NearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float distance) { nearClipPlane = distance; }
    float FarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float distance) { farClipPlane = distance; }

    DepthTextureMode GetDepthTextureMode() const { return depthTextureMode; }
    void SetDepthTextureMode(DepthTextureMode mode) { depthTextureMode = mode; }

    // The width a view of the given shape (width over height) shows at depth in front of the
    // camera at its vertical field of view: the same on any screen and wherever the camera is.
    float ViewWidthAt(float depth, float aspect) const;

    // Between world points and the points of a screen of size screen (pixels).
    Vector3 ScreenToWorldPoint(const Vector3& point, const Vector2& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world, const Vector2& screen) const;

    // For the renderer, in the OpenGL conventions: the view matrix takes world points into
    // camera space (camera at the origin looking down -z, x right, y up); the projection
    // matrix takes those into clip space with depth -1 (near) ... 1 (far), for a screen of
    // size screen (pixels).
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix(const Vector2& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the width and height of the view at depth in front of the camera on a screen of
    // this aspect.
    Vector2 HalfViewAt(float depth, float aspect) const;
    // The vertical field of view on a screen of this aspect, radians.
    float ShownFieldOfView(float aspect) const;

    bool isMain = false;
    float fieldOfView = 60.0f;
    float narrowestAspect = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
};

} // namespace Engine
