/*
 * Forks children that give a test the pid of a live process or of an ended one.
 */
#include "tests/support/OtherProcesses.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace Velmora::Testing {

RunningProcess::RunningProcess() : pid(::fork()) {
    // _exit ends the child without running the exit handlers or flushing the stdio buffers copied
    // from the test.
    if (pid == 0) {
        ::pause();
        ::_exit(EXIT_SUCCESS);
    }
    EXPECT_GT(pid, 0) << "fork failed";
}

RunningProcess::~RunningProcess() {
    // After a failed fork pid is -1, and kill with -1 would signal every process this one may
    // signal.
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

pid_t EndedProcessPid() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(EXIT_SUCCESS);
    }
    EXPECT_GT(pid, 0) << "fork failed";
    if (pid > 0) {
        ::waitpid(pid, nullptr, 0);
    }
    return pid;
}

} // namespace Velmora::Testing
