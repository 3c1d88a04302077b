#pragma once

#include "engine/ui/FontFace.h"
#include "engine/ui/FontRole.h"

#include <array>
#include <memory>

namespace Engine {

// The faces of the screens, one per role.
class FontSet {
public:
    void Set(FontRole role, std::unique_ptr<FontFace> face) { faces[Index(role)] = std::move(face); }
    // Throws FontError when the role has no face.
    FontFace& Face(FontRole role) const;

private:
    static size_t Index(FontRole role) { return static_cast<size_t>(role); }

    std::array<std::unique_ptr<FontFace>, FontRoleCount> faces;
};

} // namespace Engine
