#pragma once

#include "engine/ui/FontRole.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace Engine {

// The system fonts a role may use, the preferred first, with the Debian package of each.
struct FontFile {
    std::string_view path;
    std::string_view package;
};
std::span<const FontFile> FontFilesFor(FontRole role);

// The first of the role's fonts that exists; a FontError naming every path tried and its
// package when none does. exists is the file check (the file system's unless a test gives one).
std::filesystem::path FindFontFile(FontRole role,
                                   const std::function<bool(const std::filesystem::path&)>& exists);
std::filesystem::path FindFontFile(FontRole role);

} // namespace Engine
