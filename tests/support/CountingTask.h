#pragma once

#include "engine/core/Task.h"
#include "tests/support/Probe.h"

#include <string>

namespace Engine::Testing {

// A frame task that writes "<name>" into the log at each of its steps, one a frame, until
// it is cancelled; then it writes "<name> ended". The log outlives the runtime, so the task
// may safely outlive the test body.
Task CountFrames(CallLog& log, std::string name);

} // namespace Engine::Testing
