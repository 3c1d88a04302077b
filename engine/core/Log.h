#pragma once

#include <string_view>

namespace Engine {

// What a line of the log says: an error, a warning, or a developer's line (DebugLog).
enum class LogSeverity { Error, Warning, Debug };

// Receives the log's lines in place of stderr (the tests' check on error lines). Called with
// the log's lock held, from whichever thread wrote the line, so lines arrive one at a time.
class LogLineSink {
public:
    virtual void Write(LogSeverity severity, std::string_view line) = 0;

protected:
    ~LogLineSink() = default;
};

// The program named at the start of every line: "velmora" unless a binary's main names itself.
void SetProgramName(std::string_view name);

// One whole line on stderr, "velmora: error: <message>", "velmora: warning: <message>" or, for
// Debug, "velmora: <message>"; lines of other threads never cut into it. Outside text in the
// message must come as an Excerpt or a QuotedPath.
void WriteLogLine(LogSeverity severity, std::string_view message);

inline void ReportError(std::string_view message) {
    WriteLogLine(LogSeverity::Error, message);
}

inline void ReportWarning(std::string_view message) {
    WriteLogLine(LogSeverity::Warning, message);
}

// Lines go to sink instead of stderr from now on; nullptr sends them to stderr again.
void SetLogLineSink(LogLineSink* sink);

} // namespace Engine
