#pragma once

#include "tests/support/IngameTempDir.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

    std::optional<ScopedEnvironment> path;
    const ScopedEnvironment video{"SDL_VIDEODRIVER", "x11"};
    const ScopedEnvironment audio{"SDL_AUDIODRIVER", "dummy"};
    // The GL driver's own blocks, held at exit, are not ours to find.
    const ScopedEnvironment sanitizer{"ASAN_OPTIONS", "detect_leaks=0"};
    const IngameTempDir folder;
    const ScopedEnvironment cache{"XDG_CACHE_HOME", (folder.Path() / "cache").c_str()};
};

} // namespace Velmora::Testing
