/*
 * Finds a role's face by its enum value and turns an empty slot into a FontError rather than a
 * null dereference.
 */
#include "engine/ui/FontSet.h"

#include <string>

namespace Engine {

FontFace& FontSet::Face(FontRole role) const {
    const auto& face = faces[Index(role)];
    if (!face) {
        throw FontError("no font has been set for font role " + std::to_string(Index(role)));
    }
    return *face;
}

} // namespace Engine
