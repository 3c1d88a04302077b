#pragma once

#include "engine/platform/FileOperations.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Replaces file with text so that a crash at any point leaves either the old or the new file,
// never a mix: the text goes to a new temporary file beside it ("<file>.tmp.<pid>.<n>", created
// exclusively, never through a link, readable by the user only), which is flushed, renamed over
// the file, and the folder flushed. serial numbers the temporary names of one writer; a name
// that is taken (a leftover, a planted link, another writer's file) is skipped, never opened.
// Returns the step that failed with its OS error, or nothing; a failed step leaves no temporary
// file. When only the last step, flushing the folder, fails, the new file is in place already.
[[nodiscard]] std::optional<std::string> ReplaceFile(FileOperations& files, const std::filesystem::path& file,
                                                     std::string_view text, uint64_t& serial);

// Removes the temporary files a replacement of file left when it was cut short. Only the
// folder's one writer may call it: another writer's temporary would be in use.
void RemoveLeftoverTemporaries(FileOperations& files, const std::filesystem::path& file);

// The same for a file that several running processes may replace (each names its temporaries
// after its pid): removes only the temporaries "<file>.tmp.<pid>.<n>" whose process no longer
// runs, and those named after this process, which an earlier process of that pid left. So it
// must come before this process first replaces file. A pid taken again by another process
// keeps its leftover until that process ends too.
void RemoveDeadWritersTemporaries(FileOperations& files, const std::filesystem::path& file);

} // namespace Engine
