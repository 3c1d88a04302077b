/*
 * Takes the larger min and the smaller max on each axis, then lifts max to min: 0..2 against 5..8
 * gives 5..5.
 */
#include "engine/ui/Rect2.h"

#include <glm/common.hpp>

namespace Engine {

Rect2 Rect2::Intersect(const Rect2& other) const {
    const Vector2 low = glm::max(min, other.min);
    return {low, glm::max(low, glm::min(max, other.max))};
}

} // namespace Engine
