#include "tests/support/CountingTask.h"

namespace Engine::Testing {
namespace {

// Writes the end into the log when the coroutine frame holding it is destroyed.
struct EndMarker {
    CallLog& log;
    const std::string& name;
    ~EndMarker() { log.Add(name + " ended"); }
};

} // namespace

Task CountFrames(CallLog& log, std::string name) {
    const EndMarker marker{log, name};
    for (;;) {
        log.Add(name);
        co_await NextFrame();
    }
}

} // namespace Engine::Testing
