#pragma once

#include "tests/support/IngameTempDir.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Testing {

// The game under a person's mouse and keyboard: a shell script started under a virtual X
// display runs the game's window and acts on it as X delivers a person's input. Skips where
// xvfb-run or xdotool is missing.
class WindowScriptTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Runs the script's steps against the game started with the arguments; the event log.
    // The steps have four helpers besides the shell's own: "await TEXT" waits for the event
    // log to hold TEXT (failing when the game has ended), "click X Y" presses and releases the
    // left button there in the window, "press X Y HANDLER" clicks there until the game logs
    // that the button's handler ran, and "quit" ends the game a moment later as closing its
    // window does (SIGTERM), so that it writes the frame it ends on. "$window" is the game's
    // window, "$game" its process, "$folder" the test's folder and "$binary" the game.
    std::string Run(const char* steps, const std::string& arguments);
    // Stand-ins for the desktop's programs first on PATH: each writes down its arguments, one
    // a line, with a blank line after each call, in "$folder/PROGRAM.calls".
    void StandInsOnPath(std::initializer_list<const char*> programs);
    // Each call's arguments a stand-in wrote down in the record, joined by blanks.
    std::vector<std::string> Calls(const std::string& record) const;
    // The time the reminder's timer was asked for in the call of systemd-run, in seconds since
    // 1970 UTC; none when the call names no calendar time in UTC.
    static std::optional<int64_t> CalendarTimeOf(const std::string& call);

    std::optional<ScopedEnvironment> path;
    const ScopedEnvironment video{"SDL_VIDEODRIVER", "x11"};
    const ScopedEnvironment audio{"SDL_AUDIODRIVER", "dummy"};
    // The GL driver's own blocks, held at exit, are not ours to find.
    const ScopedEnvironment sanitizer{"ASAN_OPTIONS", "detect_leaks=0"};
    const IngameTempDir folder;
    const ScopedEnvironment cache{"XDG_CACHE_HOME", (folder.Path() / "cache").c_str()};
};

} // namespace Velmora::Testing
