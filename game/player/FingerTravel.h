#pragma once

#include "engine/math/Math.h"

namespace Engine {
class Camera;
}

namespace Velmora {

// World units across the track for one pixel of the finger's sideways travel on a screen of
// this size. The travel is measured on the portrait column the screens are laid out in (the
// reference layout fitted into the window), and a swipe across that column is the width the
// camera's view shows across a column of the reference's shape at depth 25 in front of it. So the
// same swipe carries the ball as far on any window, and nothing about it moves with the camera:
// a finger held still travels nothing. 0 on a screen with no area.
float FingerWorldPerPixel(const Engine::Camera& camera, const Engine::Vector2& screen);

} // namespace Velmora
