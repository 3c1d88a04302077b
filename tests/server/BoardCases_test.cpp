// The board requests as the game and its board's other clients send them, run as one table
// against velmora-leaderboard on each database and, for the requests the game sends, against
// the leaderboard double too, so that the double the game's tests use cannot drift from the
// server the game ships with.
#include "tests/support/BoardBackends.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Testing {
namespace {

using std::chrono::seconds;

// One request: "{W}" and "{R}" in the target stand for the write and the read code. The
// answer's body is checked when given, its dates as "D".
struct Step {
    // The constructor is left implicit so that a table row can be a braced target alone, which
    // then expects status 200, leaves the body unchecked and waits for nothing.
    Step(std::string sent, int answered = 200, std::optional<std::string> answeredBody = std::nullopt,
         seconds wait = seconds(0))
        : target(std::move(sent)), status(answered), body(std::move(answeredBody)), waitFirst(wait) {}

    std::string target;
    int status;
    // No value means the body is not compared, whereas an empty string demands an empty answer, as
    // a read of an empty board does.
    std::optional<std::string> body;
    // Passes on the board's clock before this request is sent, so waits add up over the steps of a
    // case.
    seconds waitFirst;
};

struct BoardCase {
    std::string name;
    // The requests the game sends (add-pipe, pipe) with answers the double gives as well.
    bool gameForms = false;
    // The steps run in order against one board, so a later answer depends on what the earlier
    // requests stored.
    std::vector<Step> steps;
};

// Sixteen two-byte letters: 32 bytes once decoded, yet accepted as a name, while one more letter
// is refused. The limit therefore counts characters, not bytes.
const std::string Sixteen = "%c3%a9%c3%a9%c3%a9%c3%a9%c3%a9%c3%a9%c3%a9%c3%a9"
                            "%c3%a9%c3%a9%c3%a9%c3%a9%c3%a9%c3%a9%c3%a9%c3%a9";
const std::string SixteenDecoded = "éééééééééééééééé";

// An answer line is name|level|seconds|text|date|place. Places count from 0 over the whole board,
// so "{R}/pipe/1/2" starts at place 1. Higher levels come first, and at equal levels fewer seconds
// win: Ben with 20 stands before Anna with 30. In AForgedClimbIsRefused a step from 40 to 41 fails
// after 19 seconds and passes at 20. The next step, to 42, fails after 10 seconds and passes after
// 10 more, so neither the refused try nor the lower level 9 sent in between restarts the wait.
const std::vector<BoardCase> Cases = {
    {"OneEntryPerNameKeepsTheHigherLevel",
     true,
     {{"{W}/add-pipe/Anna/12", 200, "Anna|12|0||D|0\n"},
      {"{W}/add-pipe/Ben/15", 200, "Ben|15|0||D|0\nAnna|12|0||D|1\n"},
      {"{W}/add-pipe/Anna/3", 200, "Ben|15|0||D|0\nAnna|12|0||D|1\n"},
      {"{R}/pipe", 200, "Ben|15|0||D|0\nAnna|12|0||D|1\n"}}},
    {"NamesArriveAsTheGameEscapesThem",
     true,
     {{"{W}/add-pipe/Big+Al/3"},
      {"{W}/add-pipe/Al%26Co/2"},
      {"{W}/add-pipe/1%2b1%2f2/1"},
      {"{W}/add-pipe/Zo%c3%ab/4"},
      {"{R}/pipe", 200, "Zoë|4|0||D|0\nBig Al|3|0||D|1\nAl&Co|2|0||D|2\n1+1/2|1|0||D|3\n"}}},
    {"AnEmptyBoardReadsAsNoLines", true, {{"{R}/pipe", 200, ""}}},
    {"ACodeReachesOnlyItsOwnKindOfRequest",
     true,
     {{"{W}/pipe", 404},
      {"{R}/add-pipe/Anna/1", 404},
      {"/lb/0123456789abcdef0123456/pipe", 404},
      {"/lb/Wr1teC0de/add-pipe/Anna/1", 404},
      {"{R}/pipe", 200, ""}}},
    {"ALevelThatIsNoWholeNumberIsRefused",
     true,
     {{"{W}/add-pipe/Anna/x", 400}, {"{W}/add-pipe/Anna/1e3", 400}, {"{R}/pipe", 200, ""}}},
    {"ANameClimbsALevelAtATime",
     true,
     {{"{W}/add-pipe/Anna/1"},
      {"{W}/add-pipe/Anna/2", 200, "Anna|2|0||D|0\n", seconds(20)},
      {"{W}/add-pipe/Anna/3", 200, "Anna|3|0||D|0\n", seconds(25)}}},

    {"AddAnswersOkAndKeepsSecondsAndText",
     false,
     {{"{W}/add/Anna/5/30/hello+there", 200, "OK"},
      {"{W}/add/Ben/5/20", 200, "OK"},
      {"{R}/pipe", 200, "Ben|5|20||D|0\nAnna|5|30|hello there|D|1\n"}}},
    {"AReadTakesACountASkipAndACountOrOneName",
     false,
     {{"{W}/add/Anna/3"},
      {"{W}/add/Ben/2"},
      {"{W}/add/Cy/1"},
      {"{R}/pipe/2", 200, "Anna|3|0||D|0\nBen|2|0||D|1\n"},
      {"{R}/pipe/1/2", 200, "Ben|2|0||D|1\nCy|1|0||D|2\n"},
      {"{R}/pipe/5/2", 200, ""},
      {"{R}/pipe-get/Ben", 200, "Ben|2|0||D|1\n"},
      {"{R}/pipe-get/ben", 200, ""},
      {"{R}/pipe/x", 400},
      {"{R}/pipe/1/2/3", 400}}},
    // The write code is in every copy of the game: only a climb a player could make passes.
    {"AForgedClimbIsRefused",
     false,
     {{"{W}/add-pipe/Anna/40", 200, "Anna|40|0||D|0\n"},
      {"{W}/add-pipe/Anna/42", 403},
      {"{W}/add-pipe/Anna/41", 403, std::nullopt, seconds(19)},
      {"{W}/add-pipe/Anna/41", 200, "Anna|41|0||D|0\n", seconds(1)},
      {"{W}/add-pipe/Anna/42", 403, std::nullopt, seconds(10)},
      {"{W}/add-pipe/Anna/9", 200, "Anna|41|0||D|0\n"},
      {"{W}/add-pipe/Anna/42", 200, "Anna|42|0||D|0\n", seconds(10)}}},
    {"NamesTheGameCouldNotStoreAreRefused",
     false,
     {{"{W}/add-pipe/a%7cb/1", 400},
      {"{W}/add-pipe/a%0ab/1", 400},
      {"{W}/add-pipe/a%0db/1", 400},
      {"{W}/add-pipe/a%01b/1", 400},
      {"{W}/add-pipe/a%7fb/1", 400},
      {"{W}/add-pipe/a%c2%85b/1", 400},
      {"{W}/add-pipe/a%e2%80%a8b/1", 400},
      {"{W}/add-pipe/a%ffb/1", 400},
      {"{W}/add-pipe/a%c0%80/1", 400},
      {"{W}/add-pipe/" + Sixteen + "a/1", 400},
      {"{W}/add-pipe//5", 400},
      {"{W}/add-pipe/" + Sixteen + "/1", 200},
      {"{R}/pipe", 200, SixteenDecoded + "|1|0||D|0\n"}}},
    {"ScoresOutsideTheGamesLevelsAreRefused",
     false,
     {{"{W}/add/Anna/-1", 400},
      {"{W}/add/Anna/2147483648", 400},
      {"{W}/add/Anna/1/-5", 400},
      {"{W}/add/Anna/2147483647", 200},
      {"{R}/pipe", 200, "Anna|2147483647|0||D|0\n"}}},
    {"ATextTooLongOrBreakingALineIsRefused",
     false,
     {{"{W}/add/Anna/1/0/" + std::string(65, 't'), 400},
      {"{W}/add/Anna/1/0/a%7cb", 400},
      {"{W}/add/Anna/1/0/a%0ab", 400},
      {"{W}/add/Anna/1/0/" + std::string(64, 't'), 200},
      {"{R}/pipe", 200, "Anna|1|0|" + std::string(64, 't') + "|D|0\n"}}},
};

// Turns "{R}/pipe" into "/lb/", the read code and "/pipe". A target that spells out its own code
// holds no mark and passes through unchanged.
std::string WithCodes(std::string target) {
    for (const auto& [mark, code] :
         {std::pair{"{W}", DreamloDouble::WriteCode}, {"{R}", DreamloDouble::ReadCode}}) {
        if (const std::size_t at = target.find(mark); at != std::string::npos) {
            // 3 is the length of either mark, braces included.
            target.replace(at, 3, std::string("/lb/") + code);
        }
    }
    return target;
}

// Whether a text reads as the board's dates do: "M/D/YYYY h:mm:ss AM" (or PM).
bool IsBoardDate(std::string_view text) {
    // Every digit becomes a 9, so one comparison covers all dates of the same widths: "3/14/2024
    // 9:05:07 PM" becomes "9/99/9999 9:99:99 PM". Only the shape is checked, not whether the month
    // or hour is in range.
    std::string shape;
    for (const char c : text) {
        shape += c >= '0' && c <= '9' ? '9' : c;
    }
    // Month and day may each have one or two digits, which gives the four forms; the inner loop
    // adds the choice of a one- or two-digit hour.
    for (const std::string_view form :
         {"9/9/9999 9:99:99 ", "9/99/9999 9:99:99 ", "99/9/9999 9:99:99 ", "99/99/9999 9:99:99 "}) {
        for (const std::string_view hours : {"", "9"}) {
            // The first space ends the date, so the extra digit goes in front of the hour:
            // "9/9/9999 9:99:99 " becomes "9/9/9999 99:99:99 ".
            const std::string withHours = std::string(form).insert(form.find(' ') + 1, hours);
            if (shape == withHours + "AM" || shape == withHours + "PM") {
                return true;
            }
        }
    }
    return false;
}

// Each line's date (its fifth field), when it reads as the board's dates do, as "D".
std::string WithoutDates(const std::string& body) {
    std::string result;
    std::size_t start = 0;
    while (start < body.size()) {
        // For a last line without a line break, find returns npos and min brings it back to the
        // end of the body.
        const std::size_t end = std::min(body.find('\n', start), body.size());
        std::string line = body.substr(start, end - start);
        std::size_t field = 0;
        // Steps past four bars to reach the fifth field. In "Ben|15|0||D|0" the bars stand at 3,
        // 6, 8 and 9, so the field starts at 10.
        for (int bars = 0; bars < 4 && field != std::string::npos; ++bars) {
            field = line.find('|', field);
            // npos must be kept as it is: adding 1 would wrap it to 0 and restart the search at
            // the front of the line.
            field = field == std::string::npos ? field : field + 1;
        }
        if (field != std::string::npos) {
            const std::size_t fieldEnd = std::min(line.find('|', field), line.size());
            // A field that does not read as a date stays in place, so the comparison with the
            // expected "D" fails and shows the text that was sent. Lines with fewer bars, such as
            // "OK", also pass through whole.
            if (IsBoardDate(std::string_view(line).substr(field, fieldEnd - field))) {
                line.replace(field, fieldEnd - field, "D");
            }
        }
        // The line break is put back only where there was one, so an answer that lacks its final
        // break still differs from the expected body.
        result += line + (end < body.size() ? "\n" : "");
        start = end + 1;
    }
    return result;
}

using CaseParam = std::tuple<BoardBackend, BoardCase>;

class BoardCasesTest : public ::testing::TestWithParam<CaseParam> {};

TEST_P(BoardCasesTest, AnswersAsTheTableSays) {
    const auto& [backend, boardCase] = GetParam();
    // A backend that cannot be used here gives its reason as text, and the case is skipped with it
    // rather than failed.
    if (const std::string missing = BackendMissing(backend); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    // Made anew for each case, since the tables count on starting from an empty board.
    BoardUnderTest board(backend);
    const std::string base = board.BaseUrl();
    // WithCodes puts "/lb/" in front of the code itself, so the client gets the base address
    // without its last four characters.
    httplib::Client client(base.substr(0, base.size() - 4));
    // The targets go out as the game escapes them.
    client.set_url_encode(false);
    for (const Step& step : boardCase.steps) {
        board.Advance(step.waitFirst);
        const std::string target = WithCodes(step.target);
        const httplib::Result answer = client.Get(target.c_str());
        // Without an answer there is no status or body to look at, so the case has to stop here.
        ASSERT_TRUE(answer) << step.target << ": no answer";
        EXPECT_EQ(answer->status, step.status) << step.target << " answered " << answer->body;
        if (step.body) {
            EXPECT_EQ(WithoutDates(answer->body), *step.body) << step.target;
        }
    }
}

std::vector<CaseParam> CasesOn(const std::vector<BoardBackend>& backends, bool gameFormsOnly) {
    std::vector<CaseParam> params;
    for (const BoardBackend backend : backends) {
        for (const BoardCase& boardCase : Cases) {
            // With gameFormsOnly set, only the cases marked true pass; otherwise the flag on the
            // case does not matter.
            if (boardCase.gameForms || !gameFormsOnly) {
                params.emplace_back(backend, boardCase);
            }
        }
    }
    return params;
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores, so a new
// case's name must keep to that.
std::string CaseName(const ::testing::TestParamInfo<CaseParam>& info) {
    return BackendName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Double, BoardCasesTest, ::testing::ValuesIn(CasesOn({BoardBackend::Double}, true)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Server, BoardCasesTest,
                         ::testing::ValuesIn(CasesOn({BoardBackend::Sqlite, BoardBackend::Postgres}, false)),
                         CaseName);

} // namespace
} // namespace Velmora::Testing
