/*
 * Drives PreferenceStore through its public calls and checks both what it returns and what it
 * leaves on disk and on stderr. The restart tests let one store save inside an inner block and
 * open a second one on the same path after it, so the values read back come from the file. Loading
 * happens in the constructor, so tests that care about messages start capturing before they build
 * the store. Damaged files run as a parameterized suite that shares one test body. The last test
 * forks child processes, kills them while they save and reloads the file after each kill.
 */
#include "engine/prefs/PreferenceStore.h"

#include "tests/engine/prefs/StoreFolderTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <random>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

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

class PreferenceStoreTest : public Testing::StoreFolderTest {};

TEST_F(PreferenceStoreTest, ValuesSurviveARestartInAFolderTheStoreCreates) {
    // Two folder levels are missing here, so the first save works only if the store creates the
    // whole chain.
    const fs::path nestedFile = folder / "velmora" / "saves" / "prefs.json";
    {
        PreferenceStore store(nestedFile);
        store.SetInt("VELMORA_SAVED_LEVEL", 7);
        store.SetInt("lowest", std::numeric_limits<int32_t>::min());
        store.SetInt("highest", std::numeric_limits<int32_t>::max());
        store.SetString("VELMORA_SAVED_USERNAME", "Ann");
        store.SetString("empty", "");
        EXPECT_EQ(FolderContents(nestedFile.parent_path()),
                  (std::vector<std::string>{"prefs.json", "prefs.json.lock"}))
            << "no temporary file is left behind";
    }
    // Both created levels are checked, since restricting only the innermost folder would leave its
    // parent open to other users.
    for (const fs::path& created : {folder / "velmora", folder / "velmora" / "saves"}) {
        EXPECT_EQ(fs::status(created).permissions(), fs::perms::owner_all) << created;
    }
    const PreferenceStore restarted(nestedFile);
    EXPECT_EQ(restarted.File(), nestedFile);
    EXPECT_EQ(restarted.GetInt("VELMORA_SAVED_LEVEL", 1), 7);
    EXPECT_EQ(restarted.GetInt("lowest", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(restarted.GetInt("highest", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(restarted.GetString("VELMORA_SAVED_USERNAME", "?"), "Ann");
    // The fallback "?" differs from the stored empty string, so this fails if an empty value is
    // treated as absent.
    EXPECT_EQ(restarted.GetString("empty", "?"), "");
    EXPECT_TRUE(restarted.HasKey("empty"));
    EXPECT_FALSE(restarted.HasKey("VELMORA_SOUND"));
    EXPECT_EQ(restarted.GetInt("VELMORA_SOUND", 1), 1);
    EXPECT_EQ(restarted.GetString("VELMORA_MUSIC", "default"), "default");
}

TEST_F(PreferenceStoreTest, MissingFileIsAQuietEmptyStoreAndIsNotCreatedByReading) {
    CaptureStderr();
    const PreferenceStore store(file);
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_FALSE(store.HasKey("VELMORA_SAVED_LEVEL"));
    EXPECT_EQ(store.GetInt("VELMORA_SAVED_LEVEL", 0), 0);
    EXPECT_TRUE(store.Saves());
    // Opening the store creates the lock file, but prefs.json has to wait for the first set.
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"prefs.json.lock"});
}

TEST_F(PreferenceStoreTest, ReadingTheOtherTypeGivesTheDefaultAndSettingReplacesTheType) {
    {
        PreferenceStore store(file);
        store.SetInt("switch", 1);
        // Getting "off" rather than "1" shows that an int is not converted to text when the other
        // type is asked for.
        EXPECT_EQ(store.GetString("switch", "off"), "off");
        store.SetString("name", "Bo");
        EXPECT_EQ(store.GetInt("name", -3), -3);
        // The set has to drop the int held under the same key. If both stayed, the file would list
        // the key in both sections, which the KeyOfBothTypes case below expects to be rejected as
        // damaged.
        store.SetString("switch", "on");
        EXPECT_EQ(store.GetInt("switch", -1), -1);
    }
    const PreferenceStore restarted(file);
    EXPECT_EQ(restarted.GetString("switch", "?"), "on");
    EXPECT_EQ(restarted.GetInt("switch", -1), -1);
    EXPECT_EQ(restarted.GetString("name", "?"), "Bo");
}

TEST_F(PreferenceStoreTest, LoadsAHandWrittenFileInTheDocumentedFormat) {
    WriteText(file, R"({"ints": {"VELMORA_SAVED_LEVEL": 12, "VELMORA_SOUND": -4},
                        "strings": {"VELMORA_SAVED_USERNAME": "Zoë"}})");
    const PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("VELMORA_SAVED_LEVEL", 0), 12);
    EXPECT_EQ(store.GetInt("VELMORA_SOUND", 0), -4);
    EXPECT_EQ(store.GetString("VELMORA_SAVED_USERNAME", ""), "Zoë");
}

// What the damaged file holds is quoted short and escaped: a huge key with terminal escapes, or a
// huge unterminated text the parser quotes as what it read last.
TEST_F(PreferenceStoreTest, TheDamagedFileMessageQuotesItsTextShortAndEscaped) {
    const std::string huge = "\\u001b[2J" + std::string(3'000'000, 'k');
    // The first content is valid JSON with a string where an int belongs, so the key is read
    // completely before it is refused. The second ends inside the key, so parsing itself fails.
    for (const std::string& content : {R"({"ints": {")" + huge + R"(": "x"}})", R"({"ints": {")" + huge}) {
        // Frees the name for the second round, which would otherwise set its file aside as
        // .damaged.1. In the first round there is nothing to remove, which is not an error.
        fs::remove(WithSuffix(file, ".damaged"));
        WriteText(file, content);
        ExpectedErrors said;
        const PreferenceStore store(file);
        const std::string message = said.Take();
        EXPECT_LT(message.size(), 1000u) << message.substr(0, 1000);
        EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
        EXPECT_EQ(LineCount(message), 1u) << message.substr(0, 1000);
    }
}

// The content is a C string, so a case cannot contain a null byte: the text written and compared
// would end there.
struct DamagedFileCase {
    const char* name;
    const char* content;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const DamagedFileCase& damagedCase, std::ostream* out) {
    *out << damagedCase.name;
}

class DamagedPreferenceFileTest : public PreferenceStoreTest,
                                  public testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedPreferenceFileTest, IsSetAsideWithOneLineAndTheStoreStartsEmpty) {
    WriteText(file, GetParam().content);
    ExpectedErrors said;
    PreferenceStore store(file);
    const std::string message = said.Take();

    const fs::path aside = WithSuffix(file, ".damaged");
    EXPECT_THAT(message, testing::StartsWith("velmora: error: "));
    EXPECT_THAT(message, HasSubstr(file.string()));
    EXPECT_THAT(message, HasSubstr(aside.string()));
    EXPECT_EQ(LineCount(message), 1u) << message;
    // Several cases hold a readable "A" before or beside the fault, such as Truncated with "A": 1,
    // so this also shows that nothing is kept from a partly read file.
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_EQ(ReadText(aside), GetParam().content);
    // The damaged file is moved, not copied: prefs.json is gone until the next set writes it
    // again.
    EXPECT_EQ(FolderContents(), (std::vector<std::string>{"prefs.json.damaged", "prefs.json.lock"}));

    // Setting a file aside must not stop later saves, so the value has to reach a new prefs.json
    // under the old name.
    store.SetInt("A", 3);
    EXPECT_EQ(IntReadBeside(file, "A"), 3);
}

// The two range cases lie one step outside int32_t, whose limits are -2147483648 and 2147483647.
// InvalidUtf8 uses an ordinary literal because a raw one would keep \xff as four characters
// instead of one byte. The names become part of the test names, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedPreferenceFileTest,
    testing::Values(DamagedFileCase{"Empty", ""}, DamagedFileCase{"Truncated", R"({"ints": {"A": 1)"},
                    DamagedFileCase{"NotJson", "level=3"}, DamagedFileCase{"TopLevelArray", "[1, 2]"},
                    DamagedFileCase{"UnknownMember", R"({"ints": {}, "floats": {}})"},
                    DamagedFileCase{"SectionNotAnObject", R"({"ints": [1]})"},
                    DamagedFileCase{"StringAmongInts", R"({"ints": {"A": "1"}})"},
                    DamagedFileCase{"FractionAmongInts", R"({"ints": {"A": 1.5}})"},
                    DamagedFileCase{"IntAboveRange", R"({"ints": {"A": 2147483648}})"},
                    DamagedFileCase{"IntBelowRange", R"({"ints": {"A": -2147483649}})"},
                    DamagedFileCase{"IntAmongStrings", R"({"strings": {"A": 1}})"},
                    DamagedFileCase{"KeyOfBothTypes", R"({"ints": {"A": 1}, "strings": {"A": "x"}})"},
                    DamagedFileCase{"InvalidUtf8", "{\"strings\": {\"A\": \"\xff\"}}"}),
    [](const testing::TestParamInfo<DamagedFileCase>& caseInfo) { return std::string(caseInfo.param.name); });

// With .damaged and .damaged.1 taken, the next name is .damaged.2. The earlier files must keep
// their contents, as each may be the only copy of someone's settings.
TEST_F(PreferenceStoreTest, DamagedFileTakesTheFirstFreeNumberedName) {
    WriteText(WithSuffix(file, ".damaged"), "first");
    WriteText(WithSuffix(file, ".damaged.1"), "second");
    WriteText(file, "third");
    ExpectedErrors said;
    const PreferenceStore store(file);
    EXPECT_THAT(said.Take(), HasSubstr(WithSuffix(file, ".damaged.2").string()));
    EXPECT_EQ(ReadText(WithSuffix(file, ".damaged")), "first");
    EXPECT_EQ(ReadText(WithSuffix(file, ".damaged.1")), "second");
    EXPECT_EQ(ReadText(WithSuffix(file, ".damaged.2")), "third");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeMadeIsSaidOnceAndTheValuesStayInMemory) {
    // A regular file where the folder should be stops every save, even for root.
    WriteText(folder / "blocker", "");
    const fs::path unwritable = folder / "blocker" / "prefs.json";
    ExpectedErrors said;
    PreferenceStore store(unwritable);
    // The failure is reported while the store opens, which is why the two sets below are expected
    // to stay silent.
    const std::string opening = said.Take();

    CaptureStderr();
    EXPECT_NO_THROW(store.SetInt("VELMORA_SAVED_LEVEL", 5));
    EXPECT_NO_THROW(store.SetString("VELMORA_SAVED_USERNAME", "Cy"));
    EXPECT_EQ(GetCapturedStderr(), "") << "the sets say nothing new";

    EXPECT_FALSE(store.Saves());
    EXPECT_EQ(store.GetInt("VELMORA_SAVED_LEVEL", 0), 5);
    EXPECT_EQ(store.GetString("VELMORA_SAVED_USERNAME", ""), "Cy");
    EXPECT_THAT(opening, HasSubstr(unwritable.string()));
    // The expected text comes from the error code, so the check does not depend on how the
    // platform words it.
    EXPECT_THAT(opening, HasSubstr(std::make_error_code(std::errc::not_a_directory).message()));
    EXPECT_EQ(LineCount(opening), 1u) << opening;
}

TEST_F(PreferenceStoreTest, ObserverSeesEverySetWithItsKeyAndValue) {
    PreferenceStore store(file);
    std::vector<std::tuple<std::string, PreferenceStore::Value, bool>> seen;
    store.SetChangeObserver(
        [&seen, &store](std::string_view key, const PreferenceStore::Value& value, bool saved) {
            // The observer calls back into the store, so a set must store its value first and must
            // allow reads while the observer runs.
            EXPECT_TRUE(store.HasKey(key)) << "the value is in the store when the observer runs";
            // The key arrives as a view and is copied into a std::string here, so the record does
            // not depend on the caller's text after the callback returns.
            seen.emplace_back(key, value, saved);
        });
    store.SetInt("VELMORA_SOUND", 0);
    store.SetString("VELMORA_SAVED_USERNAME", "Di");
    store.SetInt("VELMORA_SOUND", 1);

    // Both sets of VELMORA_SOUND are expected, in call order: changes to one key are not merged.
    const std::vector<std::tuple<std::string, PreferenceStore::Value, bool>> expected{
        {"VELMORA_SOUND", 0, true}, {"VELMORA_SAVED_USERNAME", "Di", true}, {"VELMORA_SOUND", 1, true}};
    EXPECT_EQ(seen, expected);
}

TEST_F(PreferenceStoreTest, AwkwardTextRoundTripsAsKeysAndValues) {
    using namespace std::string_literals;
    // The s suffix keeps the whole of "nul\0inside"; a plain literal converted to std::string
    // would stop at the null. The last text looks like the file format itself and must still be
    // read as plain text.
    const std::vector<std::string> texts{
        "",          "say \"hi\"",   "back\\slash",  "two\nlines\r\n",
        "tab\there", "nul\0inside"s, "Zoë — 名前 🎱", "{\"ints\": {}}",
    };
    {
        PreferenceStore store(file);
        for (const std::string& text : texts) {
            store.SetString(text, text);
        }
    }
    const PreferenceStore restarted(file);
    for (const std::string& text : texts) {
        EXPECT_EQ(restarted.GetString(text, "<absent>"), text);
    }
}

TEST_F(PreferenceStoreTest, InvalidUtf8IsReplacedSoThatTheFileStillLoads) {
    struct Case {
        std::string written;
        std::string stored;
    };
    // In these cases each byte of a bad sequence becomes its own U+FFFD: the cut \xe2\x82 gives
    // two and \xf4\x90\x80\x80 gives four. The first literal is split after \xff because c and d
    // are hex digits and would be taken into the escape.
    const std::vector<Case> cases{
        {"ab\xff"
         "cd",
         "ab\uFFFDcd"},
        {"overlong \xc0\xaf", "overlong \uFFFD\uFFFD"},
        {"surrogate \xed\xa0\x80", "surrogate \uFFFD\uFFFD\uFFFD"},
        {"cut \xe2\x82", "cut \uFFFD\uFFFD"},
        {"past U+10FFFF \xf4\x90\x80\x80", "past U+10FFFF \uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    {
        PreferenceStore store(file);
        for (const Case& entry : cases) {
            store.SetString("key " + entry.written, entry.written);
            // The lookup uses the unrepaired key, so reading has to repair keys in the same way as
            // setting does.
            EXPECT_EQ(store.GetString("key " + entry.written, ""), entry.stored);
        }
    }
    CaptureStderr();
    const PreferenceStore restarted(file);
    EXPECT_EQ(GetCapturedStderr(), "");
    for (const Case& entry : cases) {
        EXPECT_EQ(restarted.GetString("key " + entry.stored, ""), entry.stored);
        EXPECT_EQ(restarted.GetString("key " + entry.written, ""), entry.stored);
    }
}

TEST_F(PreferenceStoreTest, ASaveReplacesTheFileWholeAndIgnoresAHalfWrittenTemporary) {
    const std::string saved = R"({"ints": {"VELMORA_SAVED_LEVEL": 4}})";
    WriteText(file, saved);
    // The leftover holds level 9 and lacks its closing brace, so reading 4 without any message
    // shows that it was not used.
    WriteText(WithSuffix(file, ".tmp"), R"({"ints": {"VELMORA_SAVED_LEVEL": 9)");
    // The old file keeps its content under a second name only if the save never writes into it.
    fs::create_hard_link(file, folder / "before");

    CaptureStderr();
    PreferenceStore store(file);
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(store.GetInt("VELMORA_SAVED_LEVEL", 0), 4);
    store.SetInt("VELMORA_SAVED_LEVEL", 5);

    EXPECT_EQ(ReadText(folder / "before"), saved);
    EXPECT_EQ(IntReadBeside(file, "VELMORA_SAVED_LEVEL"), 5);
    EXPECT_EQ(FolderContents(), (std::vector<std::string>{"before", "prefs.json", "prefs.json.lock"}));
}

// Runs in the child: reports the first value it saved through the pipe, then keeps saving larger
// ones until it is killed or runs out of rounds.
[[noreturn]] void SaveCounterUntilKilled(const fs::path& file, const std::string& padding, int reportPipe) {
    PreferenceStore store(file);
    // The padding is saved before the counter, so once a counter value has been reported the file
    // must hold the padding too.
    store.SetString("padding", padding);
    // The first child finds no counter and starts at -1 + 1 = 0; each later one goes on from the
    // value it loads.
    int32_t value = store.GetInt("counter", -1) + 1;
    store.SetInt("counter", value);
    // The value is sent only after SetInt has returned, so the parent may demand that the file
    // holds at least this much.
    const bool reported = ::write(reportPipe, &value, sizeof value) == sizeof value;
    // The time and round limits end the child even if the parent fails before it can send the
    // kill.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int round = 0; reported && round < 100000 && std::chrono::steady_clock::now() < deadline; ++round) {
        store.SetInt("counter", ++value);
    }
    ::_exit(reported ? EXIT_SUCCESS : EXIT_FAILURE);
}

TEST_F(PreferenceStoreTest, AWriterKilledMidSaveLeavesALoadableFileWithItsSavedValue) {
    // The padding makes each save long enough for kills to land inside one.
    const std::string padding(64 * 1024, 'p');
    // The seed differs on each run to vary the kill times, and the traces print it with the delay
    // when a check fails.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);

    for (int attempt = 0; attempt < 20; ++attempt) {
        const int delay = delayMicroseconds(generator);
        SCOPED_TRACE("kill " + std::to_string(attempt) + " after " + std::to_string(delay) + " us");
        int reportPipe[2];
        ASSERT_EQ(::pipe(reportPipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(reportPipe[0]);
            // This does not return, which keeps the child from running the parent's half of the
            // loop.
            SaveCounterUntilKilled(file, padding, reportPipe[1]);
        }
        ::close(reportPipe[1]);
        int32_t firstSaved = -1;
        // The parent has already closed its own write end, so a child that dies before reporting
        // gives end of file and a count of 0 here instead of a read that blocks forever.
        const bool reported = ::read(reportPipe[0], &firstSaved, sizeof firstSaved) == sizeof firstSaved;
        ::close(reportPipe[0]);
        // The delay runs from the first reported save, so the kill falls among the later saves and
        // not in the child's start-up.
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(child, SIGKILL);
        // Waiting makes sure the child is gone before the file is opened again. It comes before
        // the check of reported, which leaves the test on failure and would otherwise leave the
        // child unreaped.
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        ASSERT_TRUE(reported) << "the child saved nothing";

        CaptureStderr();
        const PreferenceStore reloaded(file);
        EXPECT_EQ(GetCapturedStderr(), "");
        EXPECT_FALSE(fs::exists(WithSuffix(file, ".damaged")));
        // Each child saves at least one value above what it loaded, so attempt 0 reports at least
        // 0, attempt 1 at least 1, and so on. A lower number means a saved value was lost.
        EXPECT_GE(firstSaved, attempt) << "each child continues from the value the last one left";
        // The child may have finished more saves between its report and the kill, so the counter
        // can be higher than the reported value but not lower.
        EXPECT_GE(reloaded.GetInt("counter", -1), firstSaved);
        EXPECT_EQ(reloaded.GetString("padding", ""), padding);
    }
}

} // namespace
} // namespace Engine
