/*
 * Checks on the real file system that creating a nested path makes each new level open to its
 * owner only, leaves a parent that was already there as it was, and returns 0 or an errno value
 * rather than throwing.
 */
#include "engine/platform/UserFolderCreation.h"

#include "engine/platform/PosixFileOperations.h"
#include "tests/engine/prefs/StoreFolderTest.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class UserFolderCreationTest : public Testing::StoreFolderTest {};

TEST_F(UserFolderCreationTest, EveryFolderMadeIsTheUsersOnlyAndThoseThereKeepTheirPermissions) {
    const fs::perms shared = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec;
    // The parent starts at 0755, so the check further down can tell a parent left alone from one
    // narrowed to 0700 like the new levels.
    fs::permissions(folder, shared);
    const fs::path deepest = folder / "share" / "velmora" / "saves";

    ASSERT_EQ(CreateUserOnlyFolders(SystemFileOperations(), deepest), 0);
    for (const fs::path& made : {folder / "share", folder / "share" / "velmora", deepest}) {
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
    }
    EXPECT_EQ(fs::status(folder).permissions(), shared);
    EXPECT_EQ(CreateUserOnlyFolders(SystemFileOperations(), deepest), 0) << "a folder that is there is fine";
}

TEST_F(UserFolderCreationTest, AFileInTheWayIsTheError) {
    // A plain file stands where a parent folder is needed, so no folder can be made below it.
    Testing::WriteText(folder / "blocker", "");
    EXPECT_EQ(CreateUserOnlyFolders(SystemFileOperations(), folder / "blocker" / "velmora"), ENOTDIR);
}

} // namespace
} // namespace Engine
