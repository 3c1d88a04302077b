/*
 * Runs helper programs from one worker thread, while callers only queue a request and hold a
 * future. Run puts the request into asked and wakes Work, which moves it to waiting, starts it
 * into running and at last collects it and fulfils its promise. The mutex guards asked and
 * closing, the state both threads change; waiting and running are locals of Work and need no lock.
 * The destructor blocks until Work has answered every request.
 */
#include "engine/platform/ChildPrograms.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

// POSIX leaves this declaration to the program. Passing it on gives the child the game's
// environment.
extern char** environ;

namespace Engine {
namespace {

// How often the worker looks whether a running child has ended.
constexpr std::chrono::milliseconds lookInterval{5};

// How the child starts: /dev/null for its input and output (and its errors when hidden), no
// signal blocked.
class SpawnSetup {
public:
    explicit SpawnSetup(ChildErrors errors) {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (errors == ChildErrors::Hidden) {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        }
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        // The mask above is applied only with this flag; without it the child would inherit the
        // worker thread's mask.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    // A copy would destroy the same spawn objects twice.
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    const posix_spawn_file_actions_t* Actions() const { return &actions; }
    const posix_spawnattr_t* Attributes() const { return &attributes; }

private:
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

// One error line about the program, naming its asker.
void Say(const ChildCommand& command, const std::string& what) {
    ReportError(command.arguments[0] + " " + what + " (" + command.who + ")");
}

// Whole seconds are shortened: 5000 gives "5 s", 1500 gives "1500 ms".
std::string LimitText(std::chrono::milliseconds limit) {
    return limit.count() % 1000 == 0 ? std::to_string(limit.count() / 1000) + " s"
                                     : std::to_string(limit.count()) + " ms";
}

// The child's process id, or nothing with one line on stderr.
std::optional<pid_t> Start(const ChildCommand& command) {
    // posix_spawnp wants writable strings, hence the copies. The pointers lead into them, so
    // copies must stay unchanged until the call is over.
    std::vector<std::string> copies = command.arguments;
    std::vector<char*> vector;
    vector.reserve(copies.size() + 1);
    for (std::string& argument : copies) {
        vector.push_back(argument.data());
    }
    // The argument list ends at a null pointer, which is the extra place reserved.
    vector.push_back(nullptr);
    const SpawnSetup setup(command.errors);
    pid_t child = 0;
    // The error number is the return value; errno is not used for it.
    if (const int error = posix_spawnp(&child, copies[0].c_str(), setup.Actions(), setup.Attributes(),
                                       vector.data(), environ)) {
        ReportError("cannot start " + copies[0] + ": " + std::strerror(error) + " (" + command.who + ")");
        return std::nullopt;
    }
    return child;
}

// The child's status once it has ended; nothing while it runs.
std::optional<int> Ended(pid_t child) {
    // With WNOHANG, waitpid gives 0 while the child runs. Once it gives the pid, the child is
    // collected and the system may reuse that number, so the caller must forget it.
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == -1 && errno == EINTR) {
    }
    return ended == child ? std::optional<int>(status) : std::nullopt;
}

void StopAndCollect(pid_t child) {
    // SIGKILL cannot be caught or ignored, so the blocking wait below comes to an end. A child
    // that has just ended by itself keeps its pid until that wait, so the signal cannot hit
    // another process.
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
}

} // namespace

ChildPrograms::ChildPrograms(std::chrono::milliseconds limit)
    : timeLimit(limit), worker([this] { Work(); }) {}

ChildPrograms::~ChildPrograms() {
    {
        const std::lock_guard lock(mutex);
        // Set under the mutex, as the worker could otherwise test closing, miss the notification
        // and sleep on while join waits.
        closing = true;
    }
    wake.notify_one();
    worker.join();
}

std::future<ChildResult> ChildPrograms::Run(ChildCommand command) {
    Request request{std::move(command), {}};
    // Taken before the request is moved into the queue, because the promise goes with it.
    std::future<ChildResult> result = request.result.get_future();
    {
        const std::lock_guard lock(mutex);
        asked.push_back(std::move(request));
    }
    wake.notify_one();
    return result;
}

void ChildPrograms::Work() {
    std::deque<Request> waiting;
    std::vector<Running> running;
    std::optional<Clock::time_point> closingBy;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            // While children run it looks again after a while, closing or not.
            if (running.empty() && waiting.empty()) {
                // Only a notification can bring work here. waiting is tested as well as running
                // because a failed start can leave the same asker's next request waiting with no
                // child running.
                wake.wait(lock, [this] { return closing || !asked.empty(); });
            } else {
                // A child's end does not signal wake, so it is polled for. closing is not in this
                // condition: it stays true once set and would turn the wait into a busy loop.
                wake.wait_for(lock, lookInterval, [this] { return !asked.empty(); });
            }
            std::move(asked.begin(), asked.end(), std::back_inserter(waiting));
            asked.clear();
            // Set once, so later rounds do not push the closing deadline back.
            if (closing && !closingBy) {
                closingBy = Clock::now() + timeLimit;
            }
        }
        // Comes before the starting step, so nothing new is started after the deadline.
        // CollectEnded then stops what still runs, and the loop returns in this same round.
        if (closingBy && Clock::now() >= *closingBy) {
            for (Request& request : waiting) {
                Say(request.command, "not started: the game closed first");
                request.result.set_value({ChildResult::End::Closing});
            }
            waiting.clear();
        }
        // Collecting first frees an asker whose child has ended, so its next program can start in
        // the same round.
        CollectEnded(running, closingBy);
        StartWhatMayStart(waiting, running);
        if (closingBy && running.empty() && waiting.empty()) {
            return;
        }
    }
}

// In the order asked, each request whose asker has nothing running or waiting before it.
void ChildPrograms::StartWhatMayStart(std::deque<Request>& waiting, std::vector<Running>& running) const {
    // Askers that must wait. With A1, B1, A2 queued and nothing running, A1 and B1 start and A2
    // stays until A1 is collected.
    std::vector<std::string> busy;
    for (const Running& child : running) {
        busy.push_back(child.request.command.who);
    }
    for (auto request = waiting.begin(); request != waiting.end();) {
        const std::string& who = request->command.who;
        if (std::find(busy.begin(), busy.end(), who) != busy.end()) {
            ++request;
            continue;
        }
        // Copied before the request is moved away, as who refers into it. A failed start counts
        // too, so the asker's next request is tried in a later round.
        busy.push_back(who);
        if (const std::optional<pid_t> child = Start(request->command)) {
            // The time limit runs from the start of the child, not from when it was asked for.
            running.push_back({*child, Clock::now() + timeLimit, std::move(*request)});
        } else {
            request->result.set_value({ChildResult::End::NotStarted});
        }
        request = waiting.erase(request);
    }
}

void ChildPrograms::CollectEnded(std::vector<Running>& running,
                                 std::optional<Clock::time_point> closingBy) const {
    const Clock::time_point now = Clock::now();
    // Returning true drops the child, and each such path has collected it and set its promise
    // exactly once.
    std::erase_if(running, [&](Running& child) {
        const ChildCommand& command = child.request.command;
        // Looked at before the deadlines, so a child that has already ended reports its own exit
        // even when the limit has passed.
        if (const std::optional<int> status = Ended(child.pid)) {
            if (WIFEXITED(*status)) {
                child.request.result.set_value({ChildResult::End::Exited, WEXITSTATUS(*status)});
            } else {
                Say(command, "did not finish by itself");
                child.request.result.set_value({ChildResult::End::Signalled});
            }
            return true;
        }
        // Tested before closing, so a child past both deadlines is reported as exceeding its own
        // limit; the result is OutOfTime either way.
        if (now >= child.deadline) {
            StopAndCollect(child.pid);
            Say(command, "did not finish within " + LimitText(timeLimit) + "; stopped it");
        } else if (closingBy && now >= *closingBy) {
            StopAndCollect(child.pid);
            Say(command, "did not finish before the game closed; stopped it");
        } else {
            return false;
        }
        child.request.result.set_value({ChildResult::End::OutOfTime});
        return true;
    });
}

} // namespace Engine
