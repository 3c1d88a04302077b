#pragma once

#include "engine/platform/FileOperations.h"

#include <filesystem>

namespace Engine {

// Creates folder and every missing folder above it, each readable only by the user (0700), as
// the data of one player is nobody else's. Folders that exist keep their permissions. Returns 0
// when nothing failed (a name that is taken already counts as there: opening inside it tells
// whether it is a folder) or the error number of the first creation that failed.
int CreateUserOnlyFolders(FileOperations& files, const std::filesystem::path& folder);

// The folder that holds file: its parent, or "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

} // namespace Engine
