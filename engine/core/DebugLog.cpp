#include "engine/core/DebugLog.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {

bool DebugLogOn() {
    return std::getenv("VELMORA_DEBUG") != nullptr;
}

void DebugLog(std::string_view line) {
    if (DebugLogOn()) {
        std::fprintf(stderr, "velmora: %.*s\n", static_cast<int>(line.size()), line.data());
    }
}

} // namespace Engine
