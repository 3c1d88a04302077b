#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

// The enabled cameras in the order they were enabled; scene objects live on the main thread.
std::vector<Camera*> enabledCameras;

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

float Camera::Aspect() const {
    const Vector2 screen = Input::ScreenSize();
    return screen.x / screen.y;
}

float Camera::ViewWidthAt(float depth, float aspect) const {
    return 2.0f * std::tan(glm::radians(fieldOfView) * 0.5f) * depth * aspect;
}

float Camera::ShownFieldOfView() const {
    const float vertical = glm::radians(fieldOfView);
    const float aspect = Aspect();
    if (aspect >= narrowestAspect) {
        return vertical;
    }
    return 2.0f * std::atan(std::tan(vertical * 0.5f) * narrowestAspect / aspect);
}

Vector2 Camera::HalfViewAt(float depth) const {
    const float halfHeight = std::tan(ShownFieldOfView() * 0.5f) * depth;
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector2 size = Input::ScreenSize();
    // From the screen's centre, as -1 ... 1 across and up it.
    const Vector2 fromCentre = 2.0f * Vector2(screen) / size - 1.0f;
    const Vector3 inCamera{fromCentre * HalfViewAt(screen.z), screen.z};
    return Object().Position() + Object().Rotation() * inCamera;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector2 size = Input::ScreenSize();
    const Vector3 inCamera = glm::inverse(Object().Rotation()) * (world - Object().Position());
    const Vector2 fromCentre = Vector2(inCamera) / HalfViewAt(inCamera.z);
    return {(fromCentre + 1.0f) * 0.5f * size, inCamera.z};
}

Matrix4 Camera::ViewMatrix() const {
    const Matrix4 cameraToWorld =
        glm::translate(Matrix4(1.0f), Object().Position()) * glm::mat4_cast(Object().Rotation());
    // The world's camera frame looks along +z; the OpenGL one looks along -z.
    const Matrix4 flipForward = glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
    return flipForward * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspectiveRH_NO(ShownFieldOfView(), Aspect(), nearClipPlane, farClipPlane);
}

} // namespace Engine
