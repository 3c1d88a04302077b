#include "engine/core/Clock.h"

#include <chrono>

namespace Engine {

int64_t Clock::TickCountMs() const {
    if (tickSource) {
        return tickSource();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Clock::BeginFrame(float realSeconds) {
    // Time and UnscaledTime are the times at which this frame begins.
    time += static_cast<double>(deltaTime);
    unscaledTime += static_cast<double>(unscaledDeltaTime);
    unscaledDeltaTime = realSeconds;
    deltaTime = realSeconds * timeScale;
    ++frameCount;
}

} // namespace Engine
