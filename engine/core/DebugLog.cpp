/*
 * Passes a line to the log at debug severity while VELMORA_DEBUG exists in the environment,
 * whatever its value.
 */
#include "engine/core/DebugLog.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace Engine {

bool DebugLogOn() {
    return std::getenv("VELMORA_DEBUG") != nullptr;
}

void DebugLog(std::string_view line) {
    if (DebugLogOn()) {
        WriteLogLine(LogSeverity::Debug, line);
    }
}

} // namespace Engine
