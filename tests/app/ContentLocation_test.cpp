// Where the game finds its content without --content: an installed binary under its own
// prefix (<prefix>/bin/velmora reads <prefix>/share/velmora/content), the build folder's binary
// in the repository; --content over both.
#include "tests/support/IngameTempDir.h"
#include "tests/support/VelmoraRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace Velmora::Testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class ContentLocationTest : public ::testing::Test {
protected:
    // The game binary as an install puts it, under a prefix of the test's; nothing else of the
    // build beside it.
    fs::path Installed() const {
        const fs::path binary = prefix / "bin" / "velmora";
        fs::create_directories(binary.parent_path());
        std::error_code linked;
        fs::create_hard_link(VELMORA_BINARY, binary, linked);
        if (linked) {
            fs::copy_file(VELMORA_BINARY, binary);
        }
        return binary;
    }
    std::string Flags() const {
        return " --headless --events --frames 2 --data-dir " + Quoted(folder.Path());
    }

    const IngameTempDir folder;
    const fs::path prefix = folder.Path() / "prefix";
    const fs::path installedContent = prefix / "share" / "velmora" / "content";
};

TEST_F(ContentLocationTest, TheBuildFoldersBinaryReadsTheRepositorysContent) {
    const VelmoraRun run = RunVelmora(Flags(), true);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("\"view\":\"HOME_VIEW\""));
}

TEST_F(ContentLocationTest, AnInstalledBinaryReadsTheContentUnderItsPrefixOnly) {
    const fs::path binary = Installed();
    // The repository's content is not where it looks: without the prefix's, it says which
    // folder it wanted.
    VelmoraRun run = RunCommand(Quoted(binary) + Flags() + " 2>&1");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr(installedContent.string() + ": no such content folder"));

    fs::create_directories(installedContent.parent_path());
    fs::copy(VELMORA_CONTENT_DIR, installedContent, fs::copy_options::recursive);
    run = RunCommand(Quoted(binary) + Flags() + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("\"view\":\"HOME_VIEW\""));

    // A content file of the prefix's own is the one read.
    std::ofstream(installedContent / "levels.json") << "{";
    run = RunCommand(Quoted(binary) + Flags() + " 2>&1");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr((installedContent / "levels.json").string()));
}

TEST_F(ContentLocationTest, ContentOverridesBothPlaces) {
    const fs::path given = folder.Path() / "given";
    fs::copy(VELMORA_CONTENT_DIR, given, fs::copy_options::recursive);
    std::ofstream(given / "levels.json") << "{";
    fs::create_directories(installedContent.parent_path());
    fs::copy(VELMORA_CONTENT_DIR, installedContent, fs::copy_options::recursive);
    for (const fs::path& binary : {fs::path(VELMORA_BINARY), Installed()}) {
        SCOPED_TRACE(binary);
        const VelmoraRun run = RunCommand(Quoted(binary) + Flags() + " --content " + Quoted(given) + " 2>&1");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.output, HasSubstr((given / "levels.json").string()));
        EXPECT_THAT(run.output, Not(HasSubstr("HOME_VIEW")));
    }
}

} // namespace
} // namespace Velmora::Testing
