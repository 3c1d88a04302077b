#include "engine/platform/EventUrlOpener.h"

#include "engine/core/EventLog.h"

#include <string>

namespace Engine {

bool EventUrlOpener::Hand(std::string_view url) {
    if (EventLog::Enabled()) {
        EventLog::Emit("open_url", {{"url", std::string(url)}});
    }
    // Reports success even when the log is off and nothing was recorded.
    return true;
}

} // namespace Engine
