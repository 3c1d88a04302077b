#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Velmora {

// The JSON text of a tile template file in the layout the content is written in: two spaces
// a level, and every object or list that holds only plain values (or lists of plain values) on
// one line, such as `{ "pointType": "Builder_Ball_Point", "localPosition": [0, 0, 4] }`; the
// top-level object and an object holding an empty list are spread out. Keys keep their order; the text ends
// with a newline.
std::string FormatContentJson(const nlohmann::ordered_json& document);

} // namespace Velmora
