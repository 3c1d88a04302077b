#pragma once

#include <string>

namespace Engine::Testing {

// Takes the log's lines (errors, warnings, debug lines) written from its making until Take, from any
// thread, so that a test that provokes an error asserts on it instead of printing it; the lines
// go to stderr again after. Outside one, an error line fails the test (InstallErrorLineCheck).
class ExpectedErrors {
public:
    ExpectedErrors();
    ~ExpectedErrors();
    ExpectedErrors(const ExpectedErrors&) = delete;
    ExpectedErrors& operator=(const ExpectedErrors&) = delete;

    // Ends the taking; the lines taken, each with its newline, as stderr would have shown them.
    std::string Take();

private:
    bool taking = true;
};

// Sends the log's lines through the tests' sink and fails each test in which an error line is
// written that no ExpectedErrors took, naming the line. Called once, by the test programs' main.
void InstallErrorLineCheck();

} // namespace Engine::Testing
