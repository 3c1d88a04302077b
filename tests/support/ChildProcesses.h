#pragma once

#include <sys/types.h>

#include <chrono>
#include <thread>
#include <vector>

namespace Velmora::Testing {

// The processes whose parent is this one, from /proc, finished or not.
std::vector<pid_t> ChildrenOfThisProcess();

// Whether the process is there at all (running or left unfinished).
bool ProcessExists(pid_t process);

// Waits, within a bound far above what a stand-in program needs, until done() holds.
template <class Done>
bool Eventually(Done done, std::chrono::milliseconds bound = std::chrono::seconds(20)) {
    const auto giveUp = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace Velmora::Testing
