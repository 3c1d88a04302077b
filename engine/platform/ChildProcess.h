#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Starting the desktop's helper programs (xdg-open, systemd-run, notify-send): the program is
// found on PATH and gets the arguments as they are, never through a shell. Its standard input
// and output are /dev/null, its standard error is the game's, and no signal is blocked in it.

// Starts arguments[0] with the rest as its arguments and does not wait for it: a small thread
// waits for it to end and collects it, so that no finished child is left behind however long
// it runs. False, with one line on stderr naming who asked, when it could not be started.
bool StartDetached(const std::vector<std::string>& arguments, const char* who);

// Where a child's standard error goes.
enum class ChildErrors { Shown, Hidden };

// Runs arguments[0] to its end and gives its exit status; nothing, with one line on stderr
// naming who asked, when it could not be started or did not exit by itself (a signal). With
// ChildErrors::Hidden its standard error is /dev/null too, for a caller that reports failures
// in its own words.
std::optional<int> RunToEnd(const std::vector<std::string>& arguments, const char* who,
                            ChildErrors errors = ChildErrors::Shown);

} // namespace Engine
