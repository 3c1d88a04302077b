/*
 * Programs are started with posix_spawnp and their exit is collected with waitpid. Both public
 * functions go through Start, which builds the argument array and the child's setup, and then
 * through Collect, which blocks until the child ends. They differ in where Collect runs: on a
 * detached thread for StartDetached, on the calling thread for RunToEnd.
 */
#include "engine/platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <system_error>
#include <thread>

extern char** environ;

namespace Engine {
namespace {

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
        // The empty mask set above takes effect only with this flag; without it the child would
        // inherit the calling thread's blocked signals.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    const posix_spawn_file_actions_t* Actions() const { return &actions; }
    const posix_spawnattr_t* Attributes() const { return &attributes; }

private:
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

int Collect(pid_t child) {
    int status = 0;
    // A signal handled by this thread can interrupt the wait, so it is taken up again until
    // waitpid gives another result.
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    return status;
}

// The child's process id, or nothing with one line on stderr.
std::optional<pid_t> Start(const std::vector<std::string>& arguments, const char* who, ChildErrors errors) {
    // The spawn call wants writable char pointers, so they point into these copies, which must
    // stay alive and unchanged until it returns. The list must hold at least the program's name,
    // as copies[0] is read below.
    std::vector<std::string> copies = arguments;
    std::vector<char*> vector;
    vector.reserve(copies.size() + 1);
    for (std::string& argument : copies) {
        vector.push_back(argument.data());
    }
    // The array ends with a null pointer, which is how the new program finds the end of its
    // arguments.
    vector.push_back(nullptr);
    const SpawnSetup setup(errors);
    pid_t child = 0;
    // The error comes back as the return value, not through errno.
    if (const int error = posix_spawnp(&child, copies[0].c_str(), setup.Actions(), setup.Attributes(),
                                       vector.data(), environ)) {
        std::cerr << who << ": cannot start " << copies[0] << ": " << std::strerror(error) << "\n";
        return std::nullopt;
    }
    return child;
}

} // namespace

bool StartDetached(const std::vector<std::string>& arguments, const char* who) {
    const std::optional<pid_t> child = Start(arguments, who, ChildErrors::Shown);
    if (!child) {
        return false;
    }
    try {
        // The process id is passed by value, so the thread needs nothing from this call once it
        // has returned.
        std::thread(Collect, *child).detach();
    } catch (const std::system_error& error) {
        // Without a thread to wait for it, the finished child is collected once the game ends.
        std::cerr << who << ": cannot wait for " << arguments[0] << " (" << error.what() << ")\n";
    }
    // The child is running even when the thread could not be made, so this still counts as
    // started.
    return true;
}

std::optional<int> RunToEnd(const std::vector<std::string>& arguments, const char* who, ChildErrors errors) {
    const std::optional<pid_t> child = Start(arguments, who, errors);
    if (!child) {
        return std::nullopt;
    }
    const int status = Collect(*child);
    // A child ended by a signal has no exit status to give. A nonzero exit status is not treated
    // as a failure here: it is returned for the caller to judge.
    if (!WIFEXITED(status)) {
        std::cerr << who << ": " << arguments[0] << " did not finish by itself\n";
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}

} // namespace Engine
