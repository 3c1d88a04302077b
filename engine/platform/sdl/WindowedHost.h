#pragma once

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/ScreenCapture.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine {

class InputBackend;
class Runtime;

// The desktop host of a run with a window: the SDL window with the OpenGL renderer and the
// screen capture, added to the runtime as its drawing and end-of-frame backends. While the
// window is away (focus lost, minimised) the game is paused and so is the sound.
class WindowedHost {
public:
    // Throws WindowError when there is no display or no window can be opened, and
    // std::runtime_error when the renderer's shaders cannot be built.
    explicit WindowedHost(Runtime& runtime);
    WindowedHost(const WindowedHost&) = delete;
    WindowedHost& operator=(const WindowedHost&) = delete;
    ~WindowedHost();

    SdlWindow& Window() { return window; }
    GlRenderer& Renderer() { return renderer; }

    // Runs frames with the measured frame times (at most Runtime::LongestFrameSeconds), paced
    // to the clock's target frame rate by the display's refresh when it matches, else by
    // sleeping, until the window closes, the content fails or frameLimit frames have run.
    // Each frame the renderer and pointer (whatever drives it) get the window's drawing
    // surface size. With a screenshot path the last frame drawn is written there, also when
    // the window was closed. False when that screenshot could not be written.
    bool Run(InputBackend* pointer, std::optional<int64_t> frameLimit,
             const std::optional<std::filesystem::path>& screenshot);

private:
    Runtime& runtime;
    SdlWindow window{"Velmora"};
    GlRenderer renderer;
    ScreenCapture capture;
};

} // namespace Engine
