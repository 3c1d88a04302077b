#include "tests/support/VelmoraRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

namespace Velmora::Testing {

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

VelmoraRun RunVelmora(const std::string& arguments, bool withErrors) {
    return RunCommand(Quoted(VELMORA_BINARY) + " " + arguments + (withErrors ? " 2>&1" : ""));
}

VelmoraRun RunVelmoraForErrors(const std::string& arguments, const std::string& environment) {
    return RunCommand("env " + environment + " " + Quoted(VELMORA_BINARY) + " " + arguments +
                      " 2>&1 >/dev/null");
}

VelmoraRun RunCommand(const std::string& shellCommand) {
    const std::string command = shellCommand + " </dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    VelmoraRun run;
    std::array<char, 4096> buffer{};
    for (size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        run.output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool OnPath(const char* tool) {
    return RunCommand(std::string("command -v ") + tool + " >/dev/null && echo found").output == "found\n";
}

VelmoraRun RunOnVirtualDisplay(const std::filesystem::path& script, const std::string& arguments) {
    // xvfb-run -a takes the first display number without a lock file; two tests that start at
    // once can both take the same one and then share one server, each script finding the
    // other's window. Each test process starts its search at a number of its own.
    const std::string firstDisplay = std::to_string(100 + getpid() % 20000);
    return RunCommand("timeout 120 xvfb-run -a -n " + firstDisplay + " -s '-screen 0 1280x1024x24' sh " +
                      Quoted(script) + " " + Quoted(VELMORA_BINARY) + " " + arguments + " 2>&1");
}

} // namespace Velmora::Testing
