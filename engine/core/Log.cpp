/*
 * Builds each log line whole under one mutex and hands it over in a single call, to the sink if
 * one is set and otherwise to stderr. Program name and sink share that mutex.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace Engine {
namespace {

struct LogState {
    std::mutex lock;
    std::string programName = "velmora";
    LogLineSink* sink = nullptr;
};

LogState& State() {
    // Built on first use, so static initializers elsewhere can log already.
    static LogState state;
    return state;
}

std::string_view SeverityWord(LogSeverity severity) {
    switch (severity) {
    case LogSeverity::Error:
        return "error: ";
    case LogSeverity::Warning:
        return "warning: ";
    case LogSeverity::Debug:
        break;
    }
    return "";
}

} // namespace

void SetProgramName(std::string_view name) {
    LogState& state = State();
    const std::scoped_lock guard(state.lock);
    state.programName = name;
}

void WriteLogLine(LogSeverity severity, std::string_view message) {
    LogState& state = State();
    const std::scoped_lock guard(state.lock);
    const std::string_view word = SeverityWord(severity);
    std::string line;
    // Room for ": " and the newline: "velmora", "error: " and "x" need 7 + 2 + 7 + 1 + 1 = 18
    // characters.
    line.reserve(state.programName.size() + 2 + word.size() + message.size() + 1);
    line.append(state.programName).append(": ").append(word).append(message).push_back('\n');
    if (state.sink != nullptr) {
        // The lock is still held, so a sink must not log from Write.
        state.sink->Write(severity, line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

void SetLogLineSink(LogLineSink* sink) {
    LogState& state = State();
    const std::scoped_lock guard(state.lock);
    state.sink = sink;
}

} // namespace Engine
