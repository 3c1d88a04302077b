// The desktop's address opener, with a stand-in xdg-open first on PATH that writes down what
// it was given: only web addresses reach it, as one argument exactly as given, and every
// child it starts is collected.
#include "engine/platform/PosixUrlOpener.h"

#include "engine/platform/ChildPrograms.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/ExpectedErrors.h"
#include "tests/support/IngameTempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Engine::Testing::ExpectedErrors;
using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using Velmora::Testing::ChildrenOfThisProcess;
using Velmora::Testing::Eventually;

std::string ReadFile(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

class PosixUrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path standIn = folder.Path() / "xdg-open";
        // The number of arguments and each on a line of its own, then where its input and
        // output go; written aside and moved in place, so the file is whole once it is there.
        std::ofstream(standIn) << "#!/bin/sh\n"
                               << "out='" << received.string() << "'\n"
                               << "input=$(readlink /proc/$$/fd/0)\n"
                               << "output=$(readlink /proc/$$/fd/1)\n"
                               << "printf '%s\\n' \"$#\" \"$@\" \"$input\" \"$output\" > \"$out.part\"\n"
                               << "mv \"$out.part\" \"$out\"\n";
        fs::permissions(standIn, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        originalPath = path != nullptr ? path : "";
        setenv("PATH", (folder.Path().string() + ":" + originalPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", originalPath.c_str(), 1); }

    Velmora::Testing::IngameTempDir folder;
    fs::path received = folder.Path() / "received";
    std::string originalPath;
    // The opener is built from *programs and so follows it; a test that resets programs makes no
    // call to the opener afterwards.
    std::optional<ChildPrograms> programs{std::in_place};
    PosixUrlOpener opener{*programs};
};

TEST_F(PosixUrlOpenerTest, TheAddressArrivesAsOneArgumentUnsplitAndUnexpanded) {
    // A shell would split the first address at the semicolon and run what stands in $(...) and the
    // backticks. The second shows that a scheme in capitals is accepted and passed on unchanged.
    const std::vector<std::string> addresses = {
        "https://store.example.com/app?id=velmora;touch%20x&ref=$(touch${IFS}pwned)&q=`id`|cat*",
        "HTTP://Example.com/Velmora",
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        // Otherwise the wait below would be met by the record of the address before.
        fs::remove(received);
        ASSERT_TRUE(opener.Open(address));
        ASSERT_TRUE(Eventually([&] { return fs::exists(received); })) << "the stand-in never ran";
        EXPECT_EQ(ReadFile(received), "1\n" + address + "\n/dev/null\n/dev/null\n");
        // The record is moved in place before the script exits, so the child may still be running
        // here and its end is polled for.
        EXPECT_TRUE(Eventually([] { return ChildrenOfThisProcess().empty(); }))
            << "a finished child was left behind";
    }
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(folder.Path() / "pwned"));
}

TEST_F(PosixUrlOpenerTest, AnythingButAWebAddressIsRefusedInOneLineThatDoesNotShowIt) {
    // 3020 characters, each of them acceptable on its own, so length alone is what refuses it.
    const std::string longAddress = "https://example.com/" + std::string(3000, 'a');
    const std::vector<std::string> refused = {
        "ftp://example.com/velmora",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "example.com/velmora",
        "-https://example.com",
        "https://example.com/a b",
        "https://example.com/\nrm",
        "https://example.com/\x7f",
        "https://example.com/caf\xc3\xa9",
        "https://",
        "http:///etc/passwd",
        "",
        longAddress,
    };
    for (const std::string& address : refused) {
        SCOPED_TRACE(address.substr(0, 60));
        ExpectedErrors errors;
        EXPECT_FALSE(opener.Open(address));
        const std::string said = errors.Take();
        // One address holds a line break; repeating it would make a second line.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_THAT(said, StartsWith("velmora: error: not opening the address: "));
        if (address.size() > 8) {
            EXPECT_THAT(said, Not(HasSubstr(address.substr(8))));
        }
    }
    // Waits out or stops whatever was started, so a refused address that got through has shown
    // itself before the check.
    programs.reset();
    EXPECT_FALSE(fs::exists(received)) << "a refused address reached the opener program";
}

TEST_F(PosixUrlOpenerTest, AMissingOpenerProgramIsSaidWhenItsTurnComes) {
    // Without the old PATH, an xdg-open installed on the machine cannot be found in its place.
    setenv("PATH", folder.Path().string().c_str(), 1);
    fs::remove(folder.Path() / "xdg-open");
    ExpectedErrors errors;
    EXPECT_TRUE(opener.Open("https://example.com/velmora")); // handed over; the program is looked for later
    // The message comes from the runner, not from Open; destroying the runner makes sure it is
    // said before it is read.
    programs.reset();
    EXPECT_THAT(errors.Take(),
                AllOf(StartsWith("velmora: error: cannot start xdg-open: "), EndsWith(" (UrlOpener)\n")));
}

} // namespace
} // namespace Engine
