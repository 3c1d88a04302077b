// A file several running copies replace: at start only the temporaries of writers that no
// longer run are removed (or of this process's own pid, left by an earlier process of it);
// another copy's temporary and every file not named as a temporary stay.
#include "engine/platform/FileReplacement.h"
#include "engine/platform/PosixFileOperations.h"
#include "tests/engine/prefs/StoreFolderTest.h"
#include "tests/support/OtherProcesses.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::WriteText;

class DeadWritersTemporariesTest : public Testing::StoreFolderTest {};

TEST_F(DeadWritersTemporariesTest, OnlyTemporariesOfWritersThatDoNotRunAreRemoved) {
    const Velmora::Testing::RunningProcess otherCopy;
    const std::string ended = std::to_string(Velmora::Testing::EndedProcessPid());
    const std::string running = std::to_string(otherCopy.Pid());
    const std::string own = std::to_string(::getpid());
    const fs::path picture = folder / "Screenshot.png";

    const std::vector<std::string> leftovers{"Screenshot.png.tmp." + ended + ".0",
                                             "Screenshot.png.tmp." + ended + ".17",
                                             "Screenshot.png.tmp." + own + ".3"};
    const std::vector<std::string> kept{
        "Screenshot.png", "Screenshot.png.tmp." + running + ".0",
        // Not named as this writer names its temporaries.
        "Screenshot.png.tmp", "Screenshot.png.tmp." + ended, "Screenshot.png.tmp." + ended + ".",
        "Screenshot.png.tmp." + ended + ".1.2", "Screenshot.png.tmp." + ended + ".x",
        "Screenshot.png.tmp.-" + ended + ".0", "Screenshot.png.tmp.0.0",
        "Screenshot.png.tmp.99999999999999999999.0", "Screenshot.png.tmpl", "Other.png.tmp." + ended + ".0",
        "notes.txt"};
    for (const std::string& name : leftovers) {
        WriteText(folder / name, "half a picture");
    }
    for (const std::string& name : kept) {
        WriteText(folder / name, "someone's");
    }
    fs::create_directory(folder / "Screenshot.png.tmp.shots");

    RemoveDeadWritersTemporaries(SystemFileOperations(), picture);

    std::vector<std::string> expected = kept;
    expected.push_back("Screenshot.png.tmp.shots");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderContents(), expected);
}

TEST_F(DeadWritersTemporariesTest, AFolderThatIsNotThereIsNothingToClean) {
    const fs::path picture = folder / "cache" / "Screenshot.png";
    RemoveDeadWritersTemporaries(SystemFileOperations(), picture);
    EXPECT_FALSE(fs::exists(picture.parent_path()));
}

} // namespace
} // namespace Engine
