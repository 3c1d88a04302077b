// The temporary file of a save is the store's own: made fresh, beside the file, for the user
// only; whatever else holds its name is left alone, and a crash's leftovers never block a save.
#include "engine/prefs/PreferenceStore.h"

#include "engine/platform/PosixFileOperations.h"
#include "tests/engine/prefs/StoreFolderTest.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <functional>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ReadText;
using Testing::WriteText;

// The system's calls, but just before the first exclusive create something is put at that very
// name, as another program racing the save would.
class PlantingFileOperations : public PosixFileOperations {
public:
    explicit PlantingFileOperations(std::function<void(const fs::path&)> plantAt)
        : plant(std::move(plantAt)) {}

    int Open(const fs::path& path, int flags, mode_t mode, int& descriptor) override {
        if ((flags & O_EXCL) != 0 && planted.empty()) {
            plant(path);
            planted = path;
        }
        return PosixFileOperations::Open(path, flags, mode, descriptor);
    }

    std::function<void(const fs::path&)> plant;
    fs::path planted;
};

struct PlantedCase {
    const char* name;
    // Puts something at the temporary's name; the victim is a file of the test's.
    std::function<void(const fs::path& at, const fs::path& victim)> plant;
};

void PrintTo(const PlantedCase& planted, std::ostream* out) {
    *out << planted.name;
}

class PlantedTemporaryTest : public Testing::StoreFolderTest,
                             public testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedTemporaryTest, IsNeverWrittenThroughAndTheSaveStillWorks) {
    const fs::path victim = folder / "victim";
    WriteText(victim, "someone else's");
    PlantingFileOperations files([&victim](const fs::path& at) { GetParam().plant(at, victim); });
    PreferenceStore store(file, files);
    bool saved = false;
    store.SetChangeObserver(
        [&saved](std::string_view, const PreferenceStore::Value&, bool wasSaved) { saved = wasSaved; });
    store.SetInt("level", 8);

    EXPECT_TRUE(saved);
    ASSERT_FALSE(files.planted.empty());
    EXPECT_EQ(ReadText(victim), "someone else's");
    EXPECT_EQ(ReadText(files.planted), "someone else's") << "what was planted is left as it is";
    EXPECT_EQ(Testing::IntReadBeside(file, "level"), 8);
}

INSTANTIATE_TEST_SUITE_P(Planted, PlantedTemporaryTest,
                         testing::Values(PlantedCase{"LinkToAnotherFile",
                                                     [](const fs::path& at, const fs::path& victim) {
                                                         fs::create_symlink(victim, at);
                                                     }},
                                         PlantedCase{"AnotherWritersFile",
                                                     [](const fs::path& at, const fs::path& victim) {
                                                         fs::copy_file(victim, at);
                                                     }}),
                         [](const testing::TestParamInfo<PlantedCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

class SaveTemporaryTest : public Testing::StoreFolderTest {};

TEST_F(SaveTemporaryTest, LeftoversOfACrashAreRemovedAndOtherFilesKept) {
    const std::vector<std::string> leftovers{"prefs.json.tmp", "prefs.json.tmp.1.0", "prefs.json.tmp.77.3"};
    for (const std::string& name : leftovers) {
        WriteText(folder / name, R"({"ints": {"level": 9)");
    }
    WriteText(folder / "prefs.json.tmpl", "not ours");
    PreferenceStore store(file);
    EXPECT_EQ(FolderContents(), (std::vector<std::string>{"prefs.json.lock", "prefs.json.tmpl"}));
    store.SetInt("level", 2);
    EXPECT_EQ(FolderContents(),
              (std::vector<std::string>{"prefs.json", "prefs.json.lock", "prefs.json.tmpl"}));
}

TEST_F(SaveTemporaryTest, TheSavedFileIsTheUsersOnly) {
    PreferenceStore store(file);
    store.SetInt("level", 2);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace
} // namespace Engine
