#pragma once

#include "engine/content/ContentBound.h"
#include "engine/ui/UiTree.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

// What a layout file may hold at most, checked at load.
inline constexpr ContentBound UiElementsPerScreenBound{300, "elements per screen"};
inline constexpr ContentBound UiScreensBound{32, "screens"};
inline constexpr ContentBound UiStylesBound{200, "styles"};
inline constexpr ContentBound UiPaletteBound{200, "palette colours"};

// The screens of a layout file, each the element tree of one screen by the screen's name.
// The format is described in docs/content.md.
struct UiLayoutFile {
    std::string fileName;
    std::map<std::string, UiTree, std::less<>> screens;
};

// Throws ContentError naming the file, the element's path and the field on bad data.
UiLayoutFile LoadUiLayoutFile(const std::filesystem::path& file);
// The same from text; fileName is only used in messages.
UiLayoutFile ParseUiLayoutFile(std::string_view text, std::string fileName);

} // namespace Engine
