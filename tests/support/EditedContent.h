#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Velmora::Testing {

// Writes a copy of a content file into folder, under the same name, with one thing changed:
// the value at pointer replaced by value or, when value is null, taken out (an element of a
// list or a field of a record). Returns the copy's path.
std::filesystem::path WriteEditedCopy(const std::filesystem::path& file, const char* pointer,
                                      const nlohmann::json& value, const std::filesystem::path& folder);

} // namespace Velmora::Testing
