#pragma once

#include <filesystem>
#include <string>

namespace Velmora::Testing {

struct VelmoraRun {
    int exitCode = -1;
    std::string output;
};

// A path quoted for the shell.
std::string Quoted(const std::filesystem::path& path);

// Runs the game binary with the arguments and no standard input, as a tool or a CI job
// would; the output is its standard output, with its standard error too when asked.
VelmoraRun RunVelmora(const std::string& arguments, bool withErrors = false);

// Runs the game binary the same way under `env` with these settings first (as "-u DISPLAY");
// the output is its standard error alone.
VelmoraRun RunVelmoraForErrors(const std::string& arguments, const std::string& environment = "");

// Runs a shell command the same way; the output is its standard output.
VelmoraRun RunCommand(const std::string& shellCommand);

// Whether the shell finds the tool.
bool OnPath(const char* tool);

// Runs a shell script under a virtual X display of 1280 x 1024 (xvfb-run), with the game
// binary and the arguments after it; the output is the script's standard output and error.
// Gives up after two minutes.
VelmoraRun RunOnVirtualDisplay(const std::filesystem::path& script, const std::string& arguments);

} // namespace Velmora::Testing
