// Every step of a save failing: the file keeps the last saved settings, the next run reads
// them, no temporary file stays behind and the failure is said once.
#include "engine/prefs/PreferenceStore.h"

#include "tests/engine/prefs/FailingFileOperations.h"
#include "tests/engine/prefs/StoreFolderTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace Engine {
namespace {

using Testing::ExpectedErrors;
using Testing::FailingFileOperations;
using testing::HasSubstr;
using Testing::LineCount;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;
using Operation = FailingFileOperations::Operation;

struct SaveFailureCase {
    const char* name;
    FailingFileOperations::Fault fault;
    // The step the message names.
    const char* step;
    // Whether the new file is in place when the save fails (only the folder's flush was left).
    bool renamedBeforeFailing;
};

void PrintTo(const SaveFailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

class SaveFailureTest : public Testing::StoreFolderTest, public testing::WithParamInterface<SaveFailureCase> {
protected:
    // Sets "level" and returns whether the observer heard that it was saved.
    static bool SetLevel(PreferenceStore& store, int32_t level) {
        bool saved = false;
        store.SetChangeObserver(
            [&saved](std::string_view, const PreferenceStore::Value&, bool wasSaved) { saved = wasSaved; });
        store.SetInt("level", level);
        return saved;
    }

    int32_t LevelOfTheNextRun() const { return PreferenceStore(file).GetInt("level", 0); }

    const std::vector<std::string> storeFiles{"prefs.json", "prefs.json.lock"};
};

TEST_P(SaveFailureTest, KeepsTheLastSavedFileAndIsSaidOnceUntilASaveWorksAgain) {
    const SaveFailureCase& failure = GetParam();
    const std::string osError = std::strerror(failure.fault.error);
    // One failing save after another, then one that works, then a failing one again.
    const int32_t lastTriedWhileFailing = 3;
    {
        FailingFileOperations files;
        PreferenceStore store(file, files);
        ASSERT_TRUE(SetLevel(store, 1));

        files.Arm(failure.fault);
        ExpectedErrors said;
        EXPECT_FALSE(SetLevel(store, 2));
        const std::string first = said.Take();
        EXPECT_THAT(first, HasSubstr(file.string()));
        EXPECT_THAT(first, HasSubstr(failure.step));
        EXPECT_THAT(first, HasSubstr(osError));
        EXPECT_EQ(LineCount(first), 1u) << first;

        CaptureStderr();
        EXPECT_FALSE(SetLevel(store, lastTriedWhileFailing));
        EXPECT_EQ(GetCapturedStderr(), "") << "a failure in a row says nothing new";
        EXPECT_EQ(store.GetInt("level", 0), lastTriedWhileFailing) << "the run goes on with it";
        EXPECT_EQ(FolderContents(), storeFiles) << "no temporary file is left behind";
    }
    EXPECT_EQ(LevelOfTheNextRun(), failure.renamedBeforeFailing ? lastTriedWhileFailing : 1);

    FailingFileOperations files;
    PreferenceStore store(file, files);
    files.Arm(failure.fault);
    ExpectedErrors said;
    EXPECT_FALSE(SetLevel(store, 4));
    files.Heal();
    EXPECT_TRUE(SetLevel(store, 5));
    files.Arm(failure.fault);
    EXPECT_FALSE(SetLevel(store, 6));
    const std::string afterSuccess = said.Take();
    EXPECT_EQ(LineCount(afterSuccess), 2u) << "a failure after a save that worked is said again:\n"
                                           << afterSuccess;
    EXPECT_EQ(FolderContents(), storeFiles);
}

// Every call a save makes: it opens the folder, then creates the temporary file, writes it
// (twice when the first write is short), flushes it, renames it and flushes the folder.
INSTANTIATE_TEST_SUITE_P(
    EachCall, SaveFailureTest,
    testing::Values(
        SaveFailureCase{"OpeningTheFolder", {Operation::Open, 1, EACCES}, "opening the folder", false},
        SaveFailureCase{
            "CreatingTheTemporary", {Operation::Open, 2, EACCES}, "creating the temporary file", false},
        SaveFailureCase{"WritingFails", {Operation::Write, 1, EIO}, "writing the temporary file", false},
        SaveFailureCase{"DiskFull", {Operation::Write, 1, ENOSPC}, "writing the temporary file", false},
        SaveFailureCase{"DiskFullAfterAShortWrite",
                        {Operation::Write, 1, ENOSPC, true},
                        "writing the temporary file",
                        false},
        SaveFailureCase{
            "FlushingTheTemporary", {Operation::SyncFile, 1, EIO}, "flushing the temporary file", false},
        SaveFailureCase{"Renaming", {Operation::Rename, 1, EIO}, "renaming the temporary file", false},
        SaveFailureCase{"FlushingTheFolder", {Operation::SyncFolder, 1, EIO}, "flushing the folder", true}),
    [](const testing::TestParamInfo<SaveFailureCase>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace Engine
