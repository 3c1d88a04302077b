#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

// The enabled cameras in the order they were enabled; scene objects live on the main thread.
std::vector<Camera*> enabledCameras;

float AspectOf(const Vector2& screen) {
    return screen.x / screen.y;
}

} // namespace

Camera::~Camera() {
    // A camera freed without being torn down must not be left behind.
    std::erase(enabledCameras, this);
}

Camera* Camera::Main() {
    const auto found = std::find_if(enabledCameras.begin(), enabledCameras.end(),
                                    [](const Camera* camera) { return camera->IsMain(); });
    return found != enabledCameras.end() ? *found : nullptr;
}

void Camera::OnEnable() {
    enabledCameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(enabledCameras, this);
}

float Camera::ViewWidthAt(float depth, float aspect) const {
    return 2.0f * std::tan(glm::radians(fieldOfView) * 0.5f) * depth * aspect;
}

float Camera::ShownFieldOfView(float aspect) const {
    const float vertical = glm::radians(fieldOfView);
    if (aspect >= narrowestAspect) {
        return vertical;
    }
    return 2.0f * std::atan(std::tan(vertical * 0.5f) * narrowestAspect / aspect);
}

Vector2 Camera::HalfViewAt(float depth, float aspect) const {
    const float halfHeight = std::tan(ShownFieldOfView(aspect) * 0.5f) * depth;
    return {halfHeight * aspect, halfHeight};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& point, const Vector2& screen) const {
    // From the screen's centre, as -1 ... 1 across and up it.
    const Vector2 fromCentre = 2.0f * Vector2(point) / screen - 1.0f;
    const Vector3 inCamera{fromCentre * HalfViewAt(point.z, AspectOf(screen)), point.z};
    return Object().Position() + Object().Rotation() * inCamera;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, const Vector2& screen) const {
    const Vector3 inCamera = glm::inverse(Object().Rotation()) * (world - Object().Position());
    const Vector2 fromCentre = Vector2(inCamera) / HalfViewAt(inCamera.z, AspectOf(screen));
    return {(fromCentre + 1.0f) * 0.5f * screen, inCamera.z};
}

Matrix4 Camera::ViewMatrix() const {
    const Matrix4 cameraToWorld =
        glm::translate(Matrix4(1.0f), Object().Position()) * glm::mat4_cast(Object().Rotation());
    // The world's camera frame looks along +z; the OpenGL one looks along -z.
    const Matrix4 flipForward = glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
    return flipForward * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix(const Vector2& screen) const {
    const float aspect = AspectOf(screen);
    return glm::perspectiveRH_NO(ShownFieldOfView(aspect), aspect, nearClipPlane, farClipPlane);
}

} // namespace Engine
