#pragma once

#include <chrono>
#include <cstddef>

namespace Engine {

// How long a request may take and how much it may bring back. A request over a limit ends
// with status 0, so an answer never takes longer than the total time, whatever the server
// does (never answering, trickling a byte at a time).
struct HttpLimits {
    std::chrono::milliseconds connect{4000};
    std::chrono::milliseconds total{8000};
    std::size_t largestBody = std::size_t{1} << 20;
};

} // namespace Engine
