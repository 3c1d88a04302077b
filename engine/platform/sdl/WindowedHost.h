#pragma once

#include "engine/platform/sdl/SdlClipboard.h"
#include "engine/platform/sdl/SdlTextInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlScreenReader.h"
#include "engine/render/gl/GlUiOverlay.h"
#include "engine/render/gl/ScreenCapture.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine {

class InputBackend;
class Runtime;

// The desktop host of a run with a window: the SDL window with the OpenGL renderer, the
// screens over its frame (GlUiOverlay, with the system's fonts) and the screen capture, added
// to the runtime as its drawing and end-of-frame backends, so a screenshot shows the screens.
// It also holds the window's typing and clipboard for the UI, and hands the mouse wheel and
// the keys' UI actions (Esc: Back, Enter: Confirm) to the current UiSystem. While the window
// is away (focus lost, minimised) the game is paused and so is the sound, and no frame is
// stepped or drawn.
class WindowedHost {
public:
    // Throws WindowError when there is no display or no window can be opened, FontError
    // (naming every path tried and its Debian package) when a font of the screens is missing,
    // and std::runtime_error when the shaders cannot be built. The window opens at width x
    // height points, at corner when that shows on a display (SdlWindow).
    explicit WindowedHost(Runtime& runtime, int width = SdlWindow::DefaultWidth,
                          int height = SdlWindow::DefaultHeight,
                          std::optional<DesktopPoint> corner = std::nullopt);
    WindowedHost(const WindowedHost&) = delete;
    WindowedHost& operator=(const WindowedHost&) = delete;
    ~WindowedHost();

    SdlWindow& Window() { return window; }
    GlRenderer& Renderer() { return renderer; }
    const GlUiOverlay& Screens() const { return screens; }
    // For the UiSystem: what is typed in the window, and the desktop's clipboard.
    SdlTextInput& Typing() { return typing; }
    const SdlClipboard& Clipboard() const { return clipboard; }

    // Runs frames with the measured frame times (at most Runtime::LongestFrameSeconds), paced
    // to the clock's target frame rate by the display's refresh when it matches, else by
    // sleeping to a FramePacer's grid, until the window closes, the content fails or
    // frameLimit frames have run. While the window is away (focus lost, minimised) no frame
    // runs: the host blocks on the window's events, and game time stands still. A closed
    // window pauses the game on the way out, as going away does.
    // Each frame the renderer, the screens and the pointer (whatever drives it) get the
    // window's drawing surface size, and the window gathers typed text only while a text field
    // of the current UiSystem has the focus, from the press that gives it the focus on. With a
    // screenshot path the last frame drawn is written there, also when the window was closed.
    // False when that screenshot could not be written.
    [[nodiscard]] bool Run(InputBackend* pointer, std::optional<int64_t> frameLimit,
                           const std::optional<std::filesystem::path>& screenshot);

    // The parts of a frame every loop over this window shares (the desktop's Run, the
    // browser's animation callback). One frame stepped by frameSeconds and drawn: the
    // renderer, the screens and the pointer get the drawing surface's size first, and typing
    // is gathered afterwards only while a text field of the current UiSystem has the focus.
    void DrawFrame(InputBackend* pointer, float frameSeconds);
    // The window's GL context was lost and given back (a browser's WebGL context): the
    // renderer's and the screens' GL objects are made again from what they keep in memory.
    // Throws std::runtime_error when the shaders cannot be built.
    void RecreateGpuResources();
    // The window went away (true) or came back: the game and its sound pause or go on.
    void SetAway(bool away);

private:
    Runtime& runtime;
    SdlWindow window;
    GlRenderer renderer;
    GlUiOverlay screens;
    ScreenCapture capture;
    GlScreenReader screenReader;
    BackendSlot<ScreenReader>::Scope installedReader;
    SdlTextInput typing;
    SdlClipboard clipboard;
};

} // namespace Engine
