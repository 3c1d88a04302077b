#include "game/player/FingerTravel.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasScale.h"

namespace Velmora {
namespace {

// How deep in front of the camera the finger's travel is measured.
constexpr float fingerDepth = 25.0f;

} // namespace

float FingerWorldPerPixel(const Engine::Camera& camera, const Engine::Vector2& screen) {
    const float columnPixels = Engine::ReferenceCanvasSize.x * Engine::CanvasPlacement(screen).scale.x;
    if (!(columnPixels > 0.0f)) {
        return 0.0f;
    }
    const float columnWorld =
        camera.ViewWidthAt(fingerDepth, Engine::ReferenceCanvasSize.x / Engine::ReferenceCanvasSize.y);
    return columnWorld / columnPixels;
}

} // namespace Velmora
