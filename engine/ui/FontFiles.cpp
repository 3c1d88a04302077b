/*
 * Maps each font role to a fixed list of candidate paths and picks the first that passes a file
 * check. The check is a parameter, and the one-argument overload supplies the file system's. Paths
 * that fail are collected along the way, so the error at the end can list them with the packages
 * to install.
 */
#include "engine/ui/FontFiles.h"

#include "engine/ui/FontFace.h"

#include <array>
#include <string>
#include <system_error>

namespace Engine {
namespace {

// Order is preference within each table: a later entry is reached only when those before it fail
// the check.
constexpr std::array displayFonts{
    FontFile{"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "fonts-comfortaa"},
};
constexpr std::array labelFonts{
    FontFile{"/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf", "fonts-open-sans"},
    FontFile{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
};
constexpr std::array iconFonts{
    FontFile{"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
             "fonts-material-design-icons-iconfont"},
};

} // namespace

std::span<const FontFile> FontFilesFor(FontRole role) {
    switch (role) {
    case FontRole::Display:
        return displayFonts;
    case FontRole::Label:
        return labelFonts;
    case FontRole::Icon:
        return iconFonts;
    }
    // Reached only by a value outside the enumerators; the empty list then makes FindFontFile
    // throw with no paths listed.
    return {};
}

std::filesystem::path FindFontFile(FontRole role,
                                   const std::function<bool(const std::filesystem::path&)>& exists) {
    std::string tried;
    for (const FontFile& file : FontFilesFor(role)) {
        if (exists(file.path)) {
            return file.path;
        }
        tried += "\n  " + std::string(file.path) + " (Debian package " + std::string(file.package) + ")";
    }
    throw FontError("none of these fonts is installed:" + tried);
}

std::filesystem::path FindFontFile(FontRole role) {
    return FindFontFile(role, [](const std::filesystem::path& path) {
        // The error_code overload reports a failed query as false instead of throwing, so an
        // unreadable folder just moves the search to the next candidate.
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    });
}

} // namespace Engine
