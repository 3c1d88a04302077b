/*
 * Undoes the sRGB curve of each channel before weighting it, so that contrast compares light, not
 * stored values. Luminance ignores alpha, so a translucent colour has to go through Over first.
 */
#include "engine/ui/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

} // namespace

float RelativeLuminance(const Color& color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(const Color& a, const Color& b) {
    const float first = RelativeLuminance(a);
    const float second = RelativeLuminance(b);
    return (std::max(first, second) + 0.05f) / (std::min(first, second) + 0.05f);
}

// White at alpha 0.25 over black gives 0.25 grey.
Color Over(const Color& top, const Color& below) {
    return {glm::mix(Vector3(below), Vector3(top), top.a), 1.0f};
}

} // namespace Engine
