// A settings file that is there but must not or cannot be read is kept as it is: the store
// starts with defaults, says so once and saves nothing.
#include "engine/prefs/PreferenceStore.h"

#include "tests/engine/prefs/FailingFileOperations.h"
#include "tests/engine/prefs/StoreFolderTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ExpectedErrors;
using Testing::FailingFileOperations;
using testing::HasSubstr;
using Testing::LineCount;
using Testing::ReadText;
using Testing::WriteText;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;
using Operation = FailingFileOperations::Operation;

// A valid document, so a case that plants it can fail only through the refused operation, not
// through its content.
const std::string storedLevel = R"({"ints": {"A": 4}})";

// The head is 19 characters and the tail 3, so a document of 100 bytes has 78 bytes of padding
// between them.
constexpr std::string_view documentHead = R"({"strings": {"A": ")";
constexpr std::string_view documentTail = "\"}}";

// The value of "A" in the document of DocumentOfSize(size).
std::string PaddingOfDocument(size_t size) {
    // The size must be at least that of head and tail together; below that the unsigned
    // subtraction wraps round to a huge length.
    return std::string(size - documentHead.size() - documentTail.size(), 'p');
}

// A document of exactly size bytes that would load if it were read.
std::string DocumentOfSize(size_t size) {
    return std::string(documentHead) + PaddingOfDocument(size) + std::string(documentTail);
}

// What is at path, as far as the store could change it: its kind, its identity, where a link
// leads and what a regular file holds.
struct Snapshot {
    // The mode holds the file type as well as the permission bits, so a link turned into a regular
    // file shows up here.
    mode_t mode = 0;
    // A file written anew and renamed over the old one has another inode even when its content is
    // the same.
    ino_t inode = 0;
    std::string linkTarget;
    std::string content;
    // Compares the four members in turn, so one comparison in the test covers kind, identity,
    // target and content.
    bool operator==(const Snapshot&) const = default;
};

// Folders, pipes and devices are told apart by mode and inode alone; their content is not read,
// since reading a pipe without a writer would block. If lstat fails, the zeroed status matches
// neither branch and the snapshot stays empty, with the failure already reported.
Snapshot SnapshotOf(const fs::path& path) {
    struct stat status {};
    // lstat looks at the link itself. With stat, a link to nothing would fail, and a link replaced
    // by its target would go unnoticed.
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    Snapshot snapshot{status.st_mode, status.st_ino, {}, {}};
    std::error_code ignored;
    if (S_ISLNK(status.st_mode)) {
        snapshot.linkTarget = fs::read_symlink(path, ignored).string();
    } else if (S_ISREG(status.st_mode)) {
        snapshot.content = ReadText(path);
    }
    return snapshot;
}

// One kind of unreadable thing: the name labels the test and plant sets the scene before the store
// opens.
struct UnreadableCase {
    const char* name;
    // Puts the thing at file (the folder is its parent) and arms the file operations if needed.
    std::function<void(const fs::path& file, FailingFileOperations& files)> plant;
};

// GoogleTest finds this by overload and prints the case's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const UnreadableCase& unreadable, std::ostream* out) {
    *out << unreadable.name;
}

class UnreadableFileTest : public Testing::StoreFolderTest,
                           public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsKeptAndSaidOnceAndTheRunStartsWithDefaultsAndSavesNothing) {
    FailingFileOperations files;
    // Planting comes before the snapshot and the store, so the snapshot shows the scene as the
    // store will find it.
    GetParam().plant(file, files);
    // SnapshotOf reads through a standard stream rather than through files, so it neither meets
    // nor uses up an armed failure.
    const Snapshot before = SnapshotOf(file);

    ExpectedErrors said;
    PreferenceStore store(file, files);
    const std::string opening = said.Take();
    EXPECT_THAT(opening, testing::StartsWith("velmora: error: cannot read "));
    EXPECT_THAT(opening, HasSubstr(file.string()));
    // The count keeps a second line, such as one about a damaged file, from slipping past the
    // prefix check above.
    EXPECT_EQ(LineCount(opening), 1u) << opening;
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_FALSE(store.Saves());

    // Keeps one entry for each call of the observer, so the comparison below checks the number of
    // calls as well as their result.
    std::vector<bool> saved;
    store.SetChangeObserver([&saved](std::string_view, const PreferenceStore::Value&, bool wasSaved) {
        saved.push_back(wasSaved);
    });
    CaptureStderr();
    // Two changes, because a store that complained at its first failed save and then fell silent
    // must fail here too.
    store.SetInt("A", 5);
    store.SetInt("A", 6);
    EXPECT_EQ(GetCapturedStderr(), "") << "it was said once, when the store opened";
    EXPECT_EQ(saved, (std::vector<bool>{false, false}));
    EXPECT_EQ(store.GetInt("A", 0), 6) << "the run goes on with the value in memory";

    // Compared while the store is still open, after both changes had their chance to write.
    EXPECT_EQ(SnapshotOf(file), before);
    EXPECT_FALSE(fs::exists(Testing::WithSuffix(file, ".damaged")));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableFileTest,
    testing::Values(UnreadableCase{"Folder",
                                   [](const fs::path& file, auto&) {
                                       fs::create_directory(file);
                                   }},
                    UnreadableCase{"Fifo",
                                   [](const fs::path& file, auto&) {
                                       // Opening a pipe for reading normally waits for a writer,
                                       // and there is none here. A store that simply opened the
                                       // path would hang the test.
                                       ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                                   }},
                    UnreadableCase{"LinkToFolder",
                                   [](const fs::path& file, auto&) {
                                       fs::create_directory(file.parent_path() / "elsewhere");
                                       // The relative target is resolved from the folder that
                                       // holds the link, so it leads to the folder made on the
                                       // line above.
                                       fs::create_directory_symlink("elsewhere", file);
                                   }},
                    UnreadableCase{"LinkToFifo",
                                   [](const fs::path& file, auto&) {
                                       ASSERT_EQ(::mkfifo((file.parent_path() / "pipe").c_str(), 0600), 0);
                                       fs::create_symlink("pipe", file);
                                   }},
                    UnreadableCase{"LinkToDevice",
                                   [](const fs::path& file, auto&) {
                                       // The device opens and reads as empty without an error, so
                                       // only a check of what kind of thing the path leads to can
                                       // refuse it.
                                       fs::create_symlink("/dev/null", file);
                                   }},
                    UnreadableCase{"LinkToNothing",
                                   [](const fs::path& file, auto&) {
                                       // Opening through this link fails as if no file were there,
                                       // yet the link exists and must not be replaced by a new
                                       // file.
                                       fs::create_symlink("gone", file);
                                   }},
                    UnreadableCase{"LargerThanTheLimit",
                                   [](const fs::path& file, auto&) {
                                       // One byte over the limit and otherwise a valid document,
                                       // so the size is the only ground for refusing it.
                                       WriteText(file, DocumentOfSize(PreferenceStore::maxFileSize + 1));
                                   }},
                    UnreadableCase{"OpenDenied",
                                   [](const fs::path& file, FailingFileOperations& files) {
                                       WriteText(file, storedLevel);
                                       // The refusal comes from the armed operation and not from
                                       // permission bits, so this case works for root as well.
                                       files.Arm({Operation::Open, 1, EACCES, false, file});
                                   }},
                    UnreadableCase{"ReadFails",
                                   [](const fs::path& file, FailingFileOperations& files) {
                                       WriteText(file, storedLevel);
                                       // Only reading is armed, so the file opens and the failure
                                       // comes after that.
                                       files.Arm({Operation::Read, 1, EIO});
                                   }}),
    [](const testing::TestParamInfo<UnreadableCase>& caseInfo) { return std::string(caseInfo.param.name); });

class StoredFileTest : public Testing::StoreFolderTest {};

TEST_F(StoredFileTest, AFileOfExactlyTheLimitIsRead) {
    WriteText(file, DocumentOfSize(PreferenceStore::maxFileSize));
    CaptureStderr();
    const PreferenceStore store(file);
    EXPECT_EQ(GetCapturedStderr(), "");
    // Comparing the whole string shows that the last bytes were read too, not just that the
    // document was accepted.
    EXPECT_EQ(store.GetString("A", ""), PaddingOfDocument(PreferenceStore::maxFileSize));
    EXPECT_TRUE(store.Saves());
}

TEST_F(StoredFileTest, AFileWithoutReadPermissionIsKept) {
    // Root reads files whatever their permission bits say, so under root the store would load the
    // file and the test would fail for no good reason.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not stop root from reading; OpenDenied fakes the refusal";
    }
    WriteText(file, storedLevel);
    // Replaces the permission bits with none at all, the owner's read bit included.
    fs::permissions(file, fs::perms::none);
    ExpectedErrors said;
    PreferenceStore store(file);
    const std::string opening = said.Take();
    // The expected text is taken from the standard library at run time, as the wording of system
    // errors differs between platforms.
    EXPECT_THAT(opening, HasSubstr(std::make_error_code(std::errc::permission_denied).message()));
    EXPECT_FALSE(store.Saves());
    store.SetInt("A", 5);
    // Read permission is given back only after the attempted save, and only so that the test
    // itself can look at the content.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(ReadText(file), storedLevel);
}

} // namespace
} // namespace Engine
