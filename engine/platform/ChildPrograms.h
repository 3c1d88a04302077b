#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

// Where a child's standard error goes.
enum class ChildErrors { Shown, Hidden };

// One helper program: arguments[0], found on PATH, with the rest as its arguments as they
// are, never through a shell. `who` names the asker in what is said on stderr, and one
// asker's programs run one after another in the order asked (a cancel never overtakes a later
// schedule); different askers' run side by side. With ChildErrors::Hidden its standard error
// is /dev/null too, for an asker that reports failures in its own words.
struct ChildCommand {
    std::vector<std::string> arguments;
    std::string who;
    ChildErrors errors = ChildErrors::Shown;
};

// What became of a helper program.
struct ChildResult {
    enum class End {
        Exited,
        NotStarted,
        // By a signal it was not sent by us.
        Signalled,
        // Past the time limit, or still running when the game closed: stopped.
        OutOfTime,
        // Still waiting for its turn when the game closed: never started.
        Closing,
    };
    End end = End::Exited;
    // When it exited.
    int exitStatus = 0;

    bool Succeeded() const { return end == End::Exited && exitStatus == 0; }
};

// The one way the game starts the desktop's helper programs (xdg-open, systemd-run,
// systemctl, notify-send), so that none can hold a frame: a thread of its own starts each,
// waits for it and collects it, and its answer comes back through a future the main thread
// looks at when it likes. The child's standard input and output are /dev/null, its standard
// error the game's, and no signal is blocked in it.
//
// A child that has not ended within the time limit is stopped (SIGKILL) and collected, said in
// one line on stderr, as is one that could not be started. Going, it lets what is running or
// waiting finish within one more time limit; what is still running then is stopped and
// collected and what never got its turn is not started, each said. So no finished child is
// left behind, also at exit.
class ChildPrograms {
public:
    static constexpr std::chrono::milliseconds DefaultTimeLimit{5000};

    explicit ChildPrograms(std::chrono::milliseconds limit = DefaultTimeLimit);
    ~ChildPrograms();
    ChildPrograms(const ChildPrograms&) = delete;
    ChildPrograms& operator=(const ChildPrograms&) = delete;

    // Queues the program and returns at once. A caller that does not care for the answer
    // drops the future.
    std::future<ChildResult> Run(ChildCommand command);

private:
    using Clock = std::chrono::steady_clock;
    struct Request {
        ChildCommand command;
        std::promise<ChildResult> result;
    };
    struct Running {
        pid_t pid = 0;
        Clock::time_point deadline;
        Request request;
    };

    void Work();
    void StartWhatMayStart(std::deque<Request>& waiting, std::vector<Running>& running) const;
    void CollectEnded(std::vector<Running>& running, std::optional<Clock::time_point> closingBy) const;

    const std::chrono::milliseconds timeLimit;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Request> asked;
    bool closing = false;
    // Last: it starts once everything it uses is there.
    std::thread worker;
};

} // namespace Engine
