#pragma once

#include "engine/platform/FileOperations.h"
#include "engine/platform/ScreenReader.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// Encodes the picture as PNG and replaces file with it through a new file and a rename
// (ReplaceFile), so a crash never leaves half a picture and a failed write keeps the old one.
// The folder must exist. Returns what failed, or nothing.
[[nodiscard]] std::optional<std::string> WritePngFile(FileOperations& files,
                                                      const std::filesystem::path& file,
                                                      const RgbPicture& picture, uint64_t& serial);

} // namespace Engine
