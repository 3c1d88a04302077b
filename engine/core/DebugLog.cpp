/*
 * Prints prefixed lines to stderr, reading the environment once, at the first call, so later
 * changes to it have no effect.
 */
#include "engine/core/DebugLog.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {

void DebugLog(std::string_view line) {
    static const bool wanted = std::getenv("VELMORA_DEBUG") != nullptr;
    if (wanted) {
        std::fprintf(stderr, "velmora: %.*s\n", static_cast<int>(line.size()), line.data());
    }
}

} // namespace Engine
