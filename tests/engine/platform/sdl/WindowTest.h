#pragma once

#include "engine/math/Math.h"
#include "engine/platform/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Engine::Testing {

// A test of something that needs a window and its OpenGL context, under SDL's offscreen video
// driver unless another is asked for. The GL driver keeps blocks of its own past the
// context's end, and its library is unloaded before the leak check can name it: the driver's
// leaks are not ours to find, so the leak check is off from the fixture's making to its end,
// after the members of the test have gone.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    ~WindowTest() override {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }

    // Makes a T (a window or something that opens one) from args; nothing, and the test
    // skipped (IsSkipped), where no window can be had.
    template <typename T, typename... Args>
    static std::unique_ptr<T> OpenOrSkip(Args&&... args) {
        try {
            return std::make_unique<T>(std::forward<Args>(args)...);
        } catch (const WindowError& error) {
            [&error] {
                GTEST_SKIP() << "no OpenGL context on this machine: " << error.what();
            }();
            return nullptr;
        }
    }
};

// The largest difference of the colours' channels.
inline float ColourDifference(const Vector3& a, const Vector3& b) {
    const Vector3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}

} // namespace Engine::Testing
