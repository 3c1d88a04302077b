#include "engine/platform/PosixUrlOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>

extern char** environ;

namespace Engine {
namespace {

constexpr const char* openerProgram = "xdg-open";

// How the child starts: /dev/null for its input and output, no signal blocked.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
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

void Collect(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
}

} // namespace

bool PosixUrlOpener::Hand(std::string_view url) {
    std::string program = openerProgram;
    std::string address(url);
    char* arguments[] = {program.data(), address.data(), nullptr};
    const SpawnSetup setup;
    pid_t child = 0;
    if (const int error =
            posix_spawnp(&child, program.c_str(), setup.Actions(), setup.Attributes(), arguments, environ)) {
        std::cerr << "UrlOpener: cannot start " << program << ": " << std::strerror(error) << "\n";
        return false;
    }
    try {
        std::thread(Collect, child).detach();
    } catch (const std::system_error& error) {
        // Without a thread to wait for it, the finished child is collected once the game ends.
        std::cerr << "UrlOpener: cannot wait for " << program << " (" << error.what() << ")\n";
    }
    return true;
}

} // namespace Engine
