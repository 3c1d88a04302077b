#include "tests/support/WindowScript.h"

#include "tests/support/VelmoraRun.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <string_view>

namespace Velmora::Testing {
namespace {

// Starts the game with the arguments after the folder, writing its events, errors and last
// frame into the folder, and defines the helpers the steps use.
constexpr const char* scriptStart = R"sh(#!/bin/sh
binary="$1"; folder="$2"; shift 2
"$binary" --events --seed 7 --screenshot "$folder/frame.png" --data-dir "$folder" "$@" \
    >"$folder/events.txt" 2>"$folder/errors.txt" &
game=$!
window=$(xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1)
await() {
    until grep -q -- "$1" "$folder/events.txt"; do
        kill -0 "$game" 2>/dev/null || { echo "the game ended before $1"; cat "$folder/errors.txt"; exit 3; }
        sleep 0.05
    done
}
click() {
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    sleep 0.1
    xdotool mouseup 1
}
# A press that comes while a screen is still fading in is not taken: this one clicks until the
# game says the handler ran, at most five times, three seconds apart.
press() {
    before=$(grep -c "\"handler\":\"$3\"" "$folder/events.txt")
    for try in 1 2 3 4 5; do
        click "$1" "$2"
        for tick in $(seq 60); do
            [ "$(grep -c "\"handler\":\"$3\"" "$folder/events.txt")" -gt "$before" ] && return 0
            kill -0 "$game" 2>/dev/null || { echo "the game ended before $3"; cat "$folder/errors.txt"; exit 3; }
            sleep 0.05
        done
    done
    echo "$3 never ran"
    exit 3
}
quit() {
    sleep 0.3
    kill -TERM "$game"
    wait "$game"
}
)sh";

} // namespace

void WindowScriptTest::SetUp() {
    if (!OnPath("xvfb-run") || !OnPath("xdotool")) {
        GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/setup.sh installs them)";
    }
}

std::string WindowScriptTest::Run(const char* steps, const std::string& arguments) {
    const std::filesystem::path script = folder.Path() / "steps.sh";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the shell reads it.
    std::ofstream(script) << scriptStart << steps;
    const VelmoraRun run = RunOnVirtualDisplay(script, Quoted(folder.Path()) + " " + arguments);
    // A helper that gives up exits with 3, which fails here along with the script's output. The
    // test still goes on to return the log.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream events(folder.Path() / "events.txt");
    return std::string(std::istreambuf_iterator<char>(events), {});
}

void WindowScriptTest::StandInsOnPath(std::initializer_list<const char*> programs) {
    const std::filesystem::path bin = folder.Path() / "bin";
    std::filesystem::create_directory(bin);
    for (const char* program : programs) {
        // The shell's printf repeats its format for each argument, and the extra empty one makes
        // the closing blank line: a call with a and b appends "a", "b" and "".
        std::ofstream(bin / program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" '' >>'"
                                     << (folder.Path() / program).string() << ".calls'\n";
        std::filesystem::permissions(bin / program, std::filesystem::perms::owner_all);
    }
    path.emplace("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str());
}

std::vector<std::string> WindowScriptTest::Calls(const std::string& record) const {
    // Starts with one open call. A blank line closes it and opens another, so the lines a, b,
    // blank, c, blank give "a b", "c" and an empty last entry, which is dropped. A missing record
    // gives no calls.
    std::vector<std::string> calls(1);
    std::ifstream file(folder.Path() / record);
    for (std::string line; std::getline(file, line);) {
        if (line.empty()) {
            calls.emplace_back();
        } else {
            calls.back() += (calls.back().empty() ? "" : " ") + line;
        }
    }
    calls.pop_back();
    return calls;
}

std::optional<int64_t> WindowScriptTest::CalendarTimeOf(const std::string& call) {
    constexpr std::string_view flag = "--on-calendar=";
    const size_t at = call.find(flag);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream text(call.substr(at + flag.size()));
    std::tm utc{};
    std::string zone;
    // The zone ends at the next blank, so arguments joined on after it do no harm.
    text >> std::get_time(&utc, "%Y-%m-%d %H:%M:%S") >> zone;
    if (text.fail() || zone != "UTC") {
        return std::nullopt;
    }
    // timegm reads the fields as UTC; mktime would shift them by the machine's own time zone.
    return static_cast<int64_t>(timegm(&utc));
}

} // namespace Velmora::Testing
