#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace Engine {

// The wall clock's time in whole seconds since 1970-01-01 UTC; tests give a fake one.
using WallClock = std::function<int64_t()>;

inline int64_t SystemWallSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace Engine
