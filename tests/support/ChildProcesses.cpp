/*
 * Lists this process's direct children from /proc and probes a process ID with kill.
 */
#include "tests/support/ChildProcesses.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Velmora::Testing {

std::vector<pid_t> ChildrenOfThisProcess() {
    std::vector<pid_t> children;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Entries that are not processes have no such line, and a process may end between the
        // listing and this read.
        if (!std::getline(stat, line)) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold anything up to its last ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent && parent == getpid()) {
            children.push_back(std::stoi(entry.path().filename().string()));
        }
    }
    return children;
}

bool ProcessExists(pid_t process) {
    // Signal 0 delivers nothing; kill then only checks that the target exists and may be
    // signalled.
    return kill(process, 0) == 0;
}

} // namespace Velmora::Testing
