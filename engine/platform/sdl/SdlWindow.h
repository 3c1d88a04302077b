#pragma once

#include "engine/input/SteeringInput.h"
#include "engine/input/UiAction.h"
#include "engine/math/Math.h"
#include "engine/platform/WindowPlaceFile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace Engine {

class SdlPointer;
class SdlTextInput;

// A window or its OpenGL context could not be had.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's window: SDL2 with an OpenGL 3.3 core context (loaded through epoxy),
// resizable and high-DPI aware; in the browser, the page's canvas with an OpenGL ES 3.0
// (WebGL2) context. The video driver is whatever SDL_VIDEODRIVER says; without
// it, one that SDL falls back to for want of a display is refused (IsWindowVideoDriver).
// Its keys (the arrows, A and D) and the game controllers plugged in (the left stick and the
// d-pad, through SDL's game controller API) steer.
class SdlWindow final : public SteeringInput {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    // Throws WindowError when there is no display, or no window or GL context can be created.
    // The window opens with its top-left corner at corner when a good part of it shows on a
    // display there, else in the middle of the first display.
    explicit SdlWindow(const std::string& title, int width = DefaultWidth, int height = DefaultHeight,
                       std::optional<DesktopPoint> corner = std::nullopt);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow() override;

    // Mouse and first-touch events go to pointer (nullptr: nowhere).
    void SetPointer(SdlPointer* pointer);
    // Text-input and key events also go to typing (nullptr: nowhere), and so do the pointer's
    // presses, noted among them.
    void SetTextInput(SdlTextInput* typing) { textInput = typing; }
    // Called with the notches of each turn of the mouse wheel (positive: away from the user).
    void SetWheelObserver(std::function<void(float)> observer) { wheelObserver = std::move(observer); }
    // Called with the UI action of each key that asks for one: Esc (or a device's back key)
    // for Back, Enter for Confirm (Alt+Enter switches the full screen instead), and a game
    // controller's B and A buttons the same; held keys do not repeat it.
    void SetActionObserver(std::function<void(UiAction)> observer) { actionObserver = std::move(observer); }
    // Called with the place of each press of the mouse's left button or a finger (drawable
    // pixels from the bottom-left) while the window's pointer is set, at once as SDL makes the
    // event: before the events after it are made, so text input started here takes the keys
    // typed right after the press even when they are read in the same pump.
    void SetPressObserver(std::function<void(const Vector2&)> observer) {
        pressObserver = std::move(observer);
    }
    // Called with true when the window loses focus or is minimised, false when it returns.
    void SetBackgroundObserver(std::function<void(bool)> observer) {
        backgroundObserver = std::move(observer);
    }

    // The held steering keys and the controllers' sticks and d-pads together, at most full.
    float Sideways() const override;
    // How far from the middle a controller's stick is still taken as at rest (0 .. 1).
    void SetStickDeadZone(float deadZone) { stickDeadZone = deadZone; }

    // Handles the events since the last call.
    void PumpEvents();
    // Blocks until an event comes (SIGTERM and SIGINT come as a quit), then handles it and
    // every other one waiting.
    void WaitForEvents();
    bool CloseRequested() const { return closeRequested; }
    bool InBackground() const { return inBackground; }
    // The size of the drawing surface in pixels (larger than the window's on high-DPI screens).
    Vector2 DrawableSize() const;
    void SwapBuffers();
    // Has SwapBuffers wait for the display's refresh when the display refreshes at about
    // frameRate times a second and the driver can wait; false (and no waiting) otherwise, when
    // the host must pace the frames itself.
    [[nodiscard]] bool SyncToDisplay(int frameRate);
    // Where the window is and how large, to open it there again; nothing while it is full
    // screen or minimised, when its place is not one to open at.
    [[nodiscard]] std::optional<WindowPlace> Place() const;
    // Between the window and the full screen (also on F11 or Alt+Enter): SDL's, or toggle's
    // once set (a browser's goes through the page's Fullscreen API instead, since SDL's draws for
    // a fixed size and no longer follows the canvas). Back from SDL's full screen, the window
    // takes the size and place it had before, also without a window manager.
    void ToggleFullscreen();
    void SetFullscreenToggle(std::function<void()> toggle) { fullscreenToggle = std::move(toggle); }
    // Shows the picture as the window's icon (the window manager's title bar and task list):
    // width x height pixels, rows from the top, four bytes a pixel (red, green, blue, alpha).
    // False when SDL cannot take it.
    [[nodiscard]] bool SetIcon(int width, int height, std::span<const uint8_t> rgba);

private:
    void Handle(const SDL_Event& event);
    void HandleController(const SDL_Event& event);
    void HoldSteeringKey(int scancode, bool held);
    void SetInBackground(bool value);
    // A mouse position in window points, as drawable pixels from the bottom-left.
    Vector2 FromWindowPoint(int x, int y) const;
    // A touch position (fractions of the window from the top-left), the same way.
    Vector2 FromTouchPoint(float x, float y) const;
    // SDL's event watch: sees each event as it is made, before it is queued.
    static int WatchEvent(void* window, SDL_Event* event);

    SDL_Window* window = nullptr;
    void* context = nullptr; // SDL_GLContext
    SdlPointer* pointer = nullptr;
    SdlTextInput* textInput = nullptr;
    std::function<void(float)> wheelObserver;
    std::function<void()> fullscreenToggle;
    std::function<void(UiAction)> actionObserver;
    std::function<void(const Vector2&)> pressObserver;
    std::function<void(bool)> backgroundObserver;
    std::vector<_SDL_GameController*> controllers;
    float stickDeadZone = 0.25f;
    // Where the window was before it went full screen.
    std::optional<WindowPlace> windowedPlace;
    bool leftHeld = false;
    bool rightHeld = false;
    long long trackedFinger = -1; // the touch that drives the pointer, -1 when none
    bool closeRequested = false;
    bool inBackground = false;
    bool minimised = false;
    bool focused = true;
};

} // namespace Engine
