// Two copies of the game on one data folder: the first to open it writes, the other reads and
// saves nothing, so neither overwrites the other's progress.
#include "engine/prefs/PreferenceStore.h"

#include "tests/engine/prefs/StoreFolderTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ExpectedErrors;
using testing::HasSubstr;
using Testing::IntReadBeside;
using Testing::LineCount;
using Testing::ReadText;
using Testing::WithSuffix;
using Testing::WriteText;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The fixture's folder starts empty, so the first store a test opens on the file is the one that
// gets the lock.
class StoreLockTest : public Testing::StoreFolderTest {};

TEST_F(StoreLockTest, ASecondStoreOnTheFolderReadsSavesNothingAndSaysSoOnce) {
    PreferenceStore first(file);
    first.SetInt("level", 3);

    ExpectedErrors said;
    PreferenceStore second(file);
    const std::string opening = said.Take();
    EXPECT_THAT(opening, HasSubstr("another copy is running with this data folder"));
    EXPECT_THAT(opening, HasSubstr(file.string()));
    EXPECT_EQ(LineCount(opening), 1u) << opening;
    EXPECT_FALSE(second.Saves());
    EXPECT_EQ(second.GetInt("level", 0), 3);

    // Starts as true so that the check at the end passes only if the observer ran and was told
    // that nothing was saved.
    bool saved = true;
    second.SetChangeObserver(
        [&saved](std::string_view, const PreferenceStore::Value&, bool wasSaved) { saved = wasSaved; });
    CaptureStderr();
    second.SetInt("level", 1);
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_FALSE(saved);

    // The second store, which holds level 1 in memory, is still open here. Reading 4 back from the
    // file shows that its value did not get there.
    first.SetInt("level", 4);
    EXPECT_EQ(IntReadBeside(file, "level"), 4) << "the first store's saves are not disturbed";
}

TEST_F(StoreLockTest, TheLockGoesWithTheStore) {
    { const PreferenceStore first(file); }
    // The braces above have already destroyed the first store, so what is captured comes from
    // opening the next one alone.
    CaptureStderr();
    const PreferenceStore next(file);
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_TRUE(next.Saves());
}

TEST_F(StoreLockTest, AMovedStoreTakesTheLockAlong) {
    PreferenceStore original(file);
    PreferenceStore moved = std::move(original);
    EXPECT_TRUE(moved.Saves());
    EXPECT_FALSE(original.Saves()) << "the moved-from store holds no lock any more";
    moved.SetInt("level", 2);
    // IntReadBeside expects its own store to be refused, so besides the value this checks that the
    // moved store still holds the lock.
    EXPECT_EQ(IntReadBeside(file, "level"), 2);
}

TEST_F(StoreLockTest, ADamagedFileIsLeftToTheStoreThatHoldsTheLock) {
    const PreferenceStore first(file);
    // Written after the first store has opened, so only the second one meets the damaged text.
    WriteText(file, "level=3");
    ExpectedErrors said;
    const PreferenceStore second(file);
    EXPECT_THAT(said.Take(), HasSubstr("is damaged"));
    EXPECT_EQ(ReadText(file), "level=3");
    EXPECT_FALSE(fs::exists(WithSuffix(file, ".damaged")));
}

// The pipe orders the two processes: the child writes a byte once its store is open, and the
// parent opens its own store only after reading it.
TEST_F(StoreLockTest, AnotherProcessHoldsItUntilItDies) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // The holder stays open while the child waits in pause(). SIGKILL ends the child without
        // running destructors, so the lock can be released only by the system.
        const PreferenceStore holder(file);
        const char saves = holder.Saves() ? 'y' : 'n';
        const bool told = ::write(ready[1], &saves, 1) == 1;
        ::pause();
        ::_exit(told ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    ::close(ready[1]);
    char childSaves = 0;
    // The parent has closed its write end, so a child that dies before writing gives end of file
    // and told is false, instead of a read that waits for ever.
    const bool told = ::read(ready[0], &childSaves, 1) == 1;
    ::close(ready[0]);
    {
        ExpectedErrors said;
        const PreferenceStore whileHeld(file);
        EXPECT_THAT(said.Take(), HasSubstr("another copy is running"));
        EXPECT_FALSE(whileHeld.Saves());
    }
    ::kill(child, SIGKILL);
    // kill() does not wait for the child to end. Without waitpid() the last store could open while
    // the lock is still held.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    // Asserted only after the child is killed and reaped, as leaving the test earlier would leave
    // the child waiting in pause().
    ASSERT_TRUE(told);
    EXPECT_EQ(childSaves, 'y');
    EXPECT_TRUE(PreferenceStore(file).Saves()) << "the system drops the lock of a process that died";
}

} // namespace
} // namespace Engine
