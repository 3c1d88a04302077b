#include "engine/platform/UserFolderCreation.h"

#include <cerrno>

namespace Engine {

int CreateUserOnlyFolders(FileOperations& files, const std::filesystem::path& folder) {
    constexpr mode_t userOnly = 0700;
    int error = files.MakeFolder(folder, userOnly);
    // Only the missing folders are made: the walk goes up while the parent is missing.
    if (error == ENOENT && folder.has_parent_path() && folder.parent_path() != folder) {
        error = CreateUserOnlyFolders(files, folder.parent_path());
        if (error == 0) {
            error = files.MakeFolder(folder, userOnly);
        }
    }
    return error == EEXIST ? 0 : error;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

} // namespace Engine
