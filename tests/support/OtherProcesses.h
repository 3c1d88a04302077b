#pragma once

#include <sys/types.h>

namespace Velmora::Testing {

// Another process that runs, doing nothing, for as long as the object lives: its pid is a live
// one that is not the test's.
class RunningProcess {
public:
    RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    // Kills it and waits for its end.
    ~RunningProcess();

    pid_t Pid() const { return pid; }

private:
    pid_t pid;
};

// The pid of a process that has run and ended (and was waited for), so none runs with it.
pid_t EndedProcessPid();

} // namespace Velmora::Testing
