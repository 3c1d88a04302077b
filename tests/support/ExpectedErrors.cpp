#include "tests/support/ExpectedErrors.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Testing {
namespace {

// Lines written while an ExpectedErrors lives are taken; the others reach stderr, and the
// errors among them are kept for the test that is running.
class TestLogSink final : public LogLineSink {
public:
    void Write(LogSeverity severity, std::string_view line) override {
        const std::scoped_lock guard(lock);
        if (capturing) {
            taken.append(line);
            return;
        }
        std::fwrite(line.data(), 1, line.size(), stderr);
        if (severity == LogSeverity::Error) {
            uncaptured.emplace_back(line);
        }
    }

    void BeginCapture() {
        const std::scoped_lock guard(lock);
        if (std::exchange(capturing, true)) {
            throw std::logic_error("an ExpectedErrors is already taking the lines");
        }
    }
    std::string EndCapture() {
        const std::scoped_lock guard(lock);
        capturing = false;
        return std::exchange(taken, {});
    }
    std::vector<std::string> TakeUncaptured() {
        const std::scoped_lock guard(lock);
        return std::exchange(uncaptured, {});
    }

private:
    std::mutex lock;
    bool capturing = false;
    std::string taken;
    std::vector<std::string> uncaptured;
};

TestLogSink& Sink() {
    static TestLogSink sink;
    return sink;
}

class ErrorLineCheck final : public ::testing::EmptyTestEventListener {
public:
    // What an earlier test (or the start of the program) left is not this test's.
    void OnTestStart(const ::testing::TestInfo&) override { Sink().TakeUncaptured(); }

    // Runs before the result is printed, with the test still current, so the failure is its.
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const std::string& line : Sink().TakeUncaptured()) {
            ADD_FAILURE() << "an error line was written that the test did not expect (ExpectedErrors): "
                          << line;
        }
    }
};

} // namespace

ExpectedErrors::ExpectedErrors() {
    Sink().BeginCapture();
}

ExpectedErrors::~ExpectedErrors() {
    if (taking) {
        Sink().EndCapture();
    }
}

std::string ExpectedErrors::Take() {
    if (!std::exchange(taking, false)) {
        throw std::logic_error("the lines were taken already");
    }
    return Sink().EndCapture();
}

void InstallErrorLineCheck() {
    SetLogLineSink(&Sink());
    ::testing::UnitTest::GetInstance()->listeners().Append(new ErrorLineCheck);
}

} // namespace Engine::Testing
