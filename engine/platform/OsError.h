#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace Engine {

// "<step>: <the system's words for error>", the way file problems are reported to the player.
inline std::string StepFailure(std::string_view step, int error) {
    return std::string(step) + ": " + std::strerror(error);
}

} // namespace Engine
