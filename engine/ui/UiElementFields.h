#pragma once

#include "engine/content/JsonFile.h"
#include "engine/ui/UiNode.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The named colours of a layout file.
using UiPalette = std::map<std::string, Color, std::less<>>;

// Reads a colour written "#RRGGBB", "#RRGGBBAA" or as the name of a palette colour; an absent
// field leaves color as it is.
void ReadUiColor(JsonRecord& record, std::string_view field, const UiPalette& palette, Color& color);
// A colour written "#RRGGBB" or "#RRGGBBAA", or nothing for any other text.
std::optional<Color> ParseHexColor(std::string_view text);

// Reads an element's own look and place (every field but its name, its style and its
// children) onto node, which holds what the element starts from: the defaults or its style.
// A field left out keeps that value; a sub-record (image, label, button, ...) given in both
// the style and the element takes the element's fields over the style's.
void ReadUiElementFields(JsonRecord& record, const UiPalette& palette, UiNode& node);
// Refuses an element whose fields do not go together, once its style and its own fields are
// read: an icon image without its icon or an icon on another shape, a text field without a label.
void CheckUiElement(const JsonRecord& element, const UiNode& node);

} // namespace Engine
