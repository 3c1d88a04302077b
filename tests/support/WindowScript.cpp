/*
 * Runs the game in a real window, driven by a shell script. Run writes the shared helpers and the
 * test's steps into one script, starts it on a virtual display, checks its exit code and returns
 * the event log the game left in the folder.
 */
#include "tests/support/WindowScript.h"

#include "tests/support/VelmoraRun.h"

#include <filesystem>
#include <fstream>
#include <iterator>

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
    // Skipping in SetUp keeps the test body from running at all.
    if (!OnPath("xvfb-run") || !OnPath("xdotool")) {
        GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/setup.sh installs them)";
    }
}

std::string WindowScriptTest::Run(const char* steps, const std::string& arguments) {
    const std::filesystem::path script = folder.Path() / "steps.sh";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the shell reads it.
    std::ofstream(script) << scriptStart << steps;
    // The binary is put in front of these, making the folder the script's second argument; what
    // remains after its shift goes to the game.
    const VelmoraRun run = RunOnVirtualDisplay(script, Quoted(folder.Path()) + " " + arguments);
    // A helper that gives up exits with 3, while steps ending in quit pass on the game's own exit
    // status. A mismatch is recorded but does not stop Run, so the log is still returned.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream events(folder.Path() / "events.txt");
    return std::string(std::istreambuf_iterator<char>(events), {});
}

} // namespace Velmora::Testing
