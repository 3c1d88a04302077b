/*
 * Turns elapsed time into eased progress; halfway through the duration it is already 0.9375.
 */
#include "game/screens/Easing.h"

#include <algorithm>

namespace Velmora {

float QuarticEaseOut(float x) {
    const float u = x - 1.0f;
    return 1.0f - u * (u * (u * u));
}

float EasedProgress(float t, float duration) {
    return std::clamp(QuarticEaseOut(t / duration), 0.0f, 1.0f);
}

} // namespace Velmora
