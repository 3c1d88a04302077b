/*
 * Owns the SDL window with its OpenGL context and turns SDL's events into what the game listens
 * to. PumpEvents and WaitForEvents pass queued events to Handle, which feeds the pointer, the text
 * input, the steering keys and the observers. WatchEvent sees presses earlier, as SDL queues them,
 * and tells the press observer at once. Positions leave here in drawable pixels counted from the
 * bottom-left, whether they came from the mouse or a finger. The constructor and the destructor
 * bracket SDL's video system, so the window has to outlive whatever uses its context.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include "engine/platform/sdl/SdlPointer.h"
#include "engine/platform/sdl/SdlTextInput.h"
#include "engine/platform/sdl/VideoDriver.h"
#include "engine/render/gl/GlVersion.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace Engine {

namespace {

std::string SdlFailure(const std::string& what) {
    // SDL keeps just its latest error, so this has to be called before any clean-up that could
    // replace the text.
    return what + ": " + SDL_GetError();
}

std::string RendererGlName() {
    return std::string(RendererGlEs ? "OpenGL ES " : "OpenGL ") + std::to_string(RendererGlMajorVersion) +
           "." + std::to_string(RendererGlMinorVersion) + (RendererGlEs ? "" : " core");
}

bool AltHeld(const SDL_Keysym& key) {
    return (key.mod & KMOD_ALT) != 0;
}

std::optional<UiAction> UiActionOf(const SDL_Keysym& key) {
    switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return UiAction::Back;
    case SDLK_RETURN:
        // Alt+Enter belongs to the full-screen switch in Handle and must not confirm something as
        // well.
        return AltHeld(key) ? std::nullopt : std::optional(UiAction::Confirm);
    case SDLK_KP_ENTER:
        return UiAction::Confirm;
    default:
        return std::nullopt;
    }
}

// A window there can be seen and taken hold of: a corner of it at least this large, in points,
// lies on one display. A place kept from a display since unplugged shows on none.
bool ShowsOnADisplay(const SDL_Rect& place) {
    constexpr int visible = 48;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        SDL_Rect common{};
        // The smaller of 48 and the window's own side is asked for, so that a tiny window can
        // still pass. On a single display 1920 wide, a 1280 wide window at x 1900 shows 20 points
        // and fails; at x 1800 it shows 120 and passes, if its height does too.
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_IntersectRect(&place, &bounds, &common) &&
            common.w >= std::min(visible, place.w) && common.h >= std::min(visible, place.h)) {
            return true;
        }
    }
    return false;
}

} // namespace

// A constructor that throws gets no destructor call, so each failure below undoes by hand what was
// set up before it, newest first.
SdlWindow::SdlWindow(const std::string& title, int width, int height, std::optional<DesktopPoint> corner) {
    // Touches drive the pointer themselves: no mouse events made up from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other way round as well: a click must not arrive a second time as a finger, or it would
    // be pushed twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw WindowError(SdlFailure("cannot start the video system"));
    }
    // The video system started, so SDL names the driver it chose.
    const std::string driver = SDL_GetCurrentVideoDriver();
    // Null when nobody asked for a driver, which is passed on as an empty name.
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!IsWindowVideoDriver(driver, requested != nullptr ? requested : "")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("there is no display (SDL fell back to its " + driver +
                          " video driver, which shows nothing)");
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        RendererGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, RendererGlMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, RendererGlMinorVersion);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // A corner that shows on no display is dropped and the window is centred, still at the size
    // asked for.
    const bool shown = corner && ShowsOnADisplay({corner->x, corner->y, width, height});
    // With high DPI allowed, the drawable may have more pixels than the window has points, which
    // is why FromWindowPoint scales.
    window = SDL_CreateWindow(title.c_str(), shown ? corner->x : SDL_WINDOWPOS_CENTERED,
                              shown ? corner->y : SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        const std::string failure = SdlFailure("cannot open a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(failure);
    }
    context = SDL_GL_CreateContext(window);
    // Creating the context also makes it current, which the version check relies on. A context
    // that exists but is too old fails here as well.
    if (context == nullptr || !CurrentContextServesRenderer()) {
        // The message is put together before the clean-up, while SDL's error is still the one that
        // matters.
        const std::string failure = context == nullptr
                                        ? SdlFailure("cannot create an " + RendererGlName() + " context")
                                        : "the OpenGL context is older than " + RendererGlName();
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(failure);
    }
    // The host paces the frames itself unless it asks for the display's refresh.
    SDL_GL_SetSwapInterval(0);
    // SDL keeps this pointer, so the object must stay at its address until the destructor removes
    // the watch.
    SDL_AddEventWatch(&SdlWindow::WatchEvent, this);
    // Without game controllers the keys and the mouse still play: a failure here is no error.
    // The controllers already plugged in come as events of their own.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Lets the display pace the frames only when its refresh rate is within 1 of frameRate: 59 serves
// for 60, but a display at 144 would run a game meant for 60 too fast. The result tells the caller
// whether buffer swaps wait for the display; on false the caller has to do the pacing.
bool SdlWindow::SyncToDisplay(int frameRate) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    const bool matching = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
                          std::abs(mode.refresh_rate - frameRate) <= 1;
    if (matching && SDL_GL_SetSwapInterval(1) == 0) {
        return true;
    }
    // Also undoes an earlier success, for example after the window moved to a display with another
    // rate.
    SDL_GL_SetSwapInterval(0);
    return false;
}

// Takes things down in the reverse of their dependence: controllers before their subsystem, the
// context before its window, and the video system last.
SdlWindow::~SdlWindow() {
    for (SDL_GameController* controller : controllers) {
        SDL_GameControllerClose(controller);
    }
    // Starting the controllers may have failed in the constructor, which is tolerated there; then
    // there is nothing to quit.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // The watch uses the window to convert positions, so it goes before the window does.
    SDL_DelEventWatch(&SdlWindow::WatchEvent, this);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::SetPointer(SdlPointer* target) {
    pointer = target;
    if (pointer != nullptr) {
        // Size events come only on a change, so a pointer attached later has to be told the
        // present size here.
        pointer->Resize(DrawableSize());
    }
}

void SdlWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
}

// Sleeps until one event is there, then drains the rest, so a burst of events is handled in one go
// rather than one per wake-up.
void SdlWindow::WaitForEvents() {
    SDL_Event event;
    if (SDL_WaitEvent(&event) != 0) {
        Handle(event);
    }
    PumpEvents();
}

Vector2 SdlWindow::DrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool SdlWindow::SetIcon(int width, int height, std::span<const uint8_t> rgba) {
    const int pitch = width * 4;
    // The pixels must fill the icon exactly, four bytes each with no padding: 32 by 32 takes 4096
    // bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(pitch) * static_cast<size_t>(height)) {
        return false;
    }
    // SDL only reads the pixels: it copies them into the window's icon.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width,
                                                              height, 32, pitch, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    SDL_SetWindowIcon(window, surface);
    // Frees only the surface; the pixels it was made from still belong to the caller.
    SDL_FreeSurface(surface);
    return true;
}

// Gives nothing while the window is full screen or minimised, as its position and size then are
// not those of the ordinary window. Desktop full screen includes the SDL_WINDOW_FULLSCREEN bit, so
// the one test covers both kinds.
std::optional<WindowPlace> SdlWindow::Place() const {
    if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) != 0) {
        return std::nullopt;
    }
    WindowPlace place;
    SDL_GetWindowPosition(window, &place.corner.x, &place.corner.y);
    SDL_GetWindowSize(window, &place.width, &place.height);
    return place;
}

void SdlWindow::ToggleFullscreen() {
    // A toggle set from outside replaces the whole switch, including the keeping of windowedPlace.
    if (fullscreenToggle) {
        fullscreenToggle();
        return;
    }
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!fullscreen) {
        // Has to come before the switch: once the window is full screen, Place gives nothing.
        windowedPlace = Place();
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window, 0);
    // Without a window manager nothing puts the window back: SDL would keep the full screen's
    // size for it, and the frame would be laid out for a screen the window no longer covers.
    if (windowedPlace) {
        SDL_SetWindowSize(window, windowedPlace->width, windowedPlace->height);
        SDL_SetWindowPosition(window, windowedPlace->corner.x, windowedPlace->corner.y);
    }
}

// Adds up the keys and each controller's D-pad and stick, then limits the sum. Left and right held
// together cancel to 0, and the right key with D-pad right makes 2, which is cut to 1.
float SdlWindow::Sideways() const {
    float sideways = (rightHeld ? 1.0f : 0.0f) - (leftHeld ? 1.0f : 0.0f);
    for (SDL_GameController* controller : controllers) {
        sideways +=
            static_cast<float>(SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) -
            static_cast<float>(SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
        // The axis runs from -32768 to 32767, so full left comes out slightly beyond -1; the final
        // clamp takes care of that.
        const float stick =
            static_cast<float>(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)) / 32767.0f;
        sideways += StickBeyondDeadZone(stick, stickDeadZone);
    }
    return std::clamp(sideways, -1.0f, 1.0f);
}

// By the keys' places, not their letters: A and D sit beside each other on every layout.
void SdlWindow::HoldSteeringKey(int scancode, bool held) {
    switch (scancode) {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
        leftHeld = held;
        break;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
        rightHeld = held;
        break;
    default:
        break;
    }
}

void SdlWindow::HandleController(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device, which is its index in SDL's list; for a removed one it is the
        // instance id, so the two cases look the controller up differently. A controller that
        // cannot be opened is left out.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            controllers.push_back(controller);
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // The predicate also closes the match, so that no closed controller stays in the list for
        // Sideways or the destructor to use.
        std::erase_if(controllers, [&](SDL_GameController* controller) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != event.cdevice.which) {
                return false;
            }
            SDL_GameControllerClose(controller);
            return true;
        });
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (!actionObserver) {
            break;
        }
        if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
            actionObserver(UiAction::Confirm);
        } else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
            actionObserver(UiAction::Back);
        }
        break;
    default:
        break;
    }
}

void SdlWindow::SwapBuffers() {
    SDL_GL_SwapWindow(window);
}

void SdlWindow::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        closeRequested = true;
        break;
    case SDL_TEXTINPUT:
        if (textInput != nullptr) {
            textInput->Handle(event);
        }
        break;
    case SDL_KEYUP:
        HoldSteeringKey(event.key.keysym.scancode, false);
        break;
    case SDL_KEYDOWN:
        if (textInput != nullptr) {
            // Text input gets the key before repeats are dropped below, so that a held Backspace
            // goes on deleting.
            textInput->Handle(event);
        }
        HoldSteeringKey(event.key.keysym.scancode, true);
        // From here on a key counts once per press; otherwise holding F11 would flip the screen
        // back and forth.
        if (event.key.repeat != 0) {
            break;
        }
        // F11, or Alt+Enter, switches between the window and the full screen.
        if (event.key.keysym.sym == SDLK_F11 ||
            (event.key.keysym.sym == SDLK_RETURN && AltHeld(event.key.keysym))) {
            ToggleFullscreen();
        }
        if (const std::optional<UiAction> action = UiActionOf(event.key.keysym); action && actionObserver) {
            actionObserver(*action);
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (pointer != nullptr) {
                pointer->Resize(DrawableSize());
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            break;
        default:
            break;
        }
        // Two separate flags are needed because the events overlap: a window that is restored but
        // has no focus yet is still in the background. Other window events come through here too
        // and change nothing.
        SetInBackground(minimised || !focused);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Only the left button is the pointer, and a mouse event that SDL made from a touch is
        // skipped because the finger events already cover it.
        if (pointer != nullptr && event.button.button == SDL_BUTTON_LEFT &&
            event.button.which != SDL_TOUCH_MOUSEID) {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            pointer->Push({down ? PointerAction::Down : PointerAction::Up,
                           FromWindowPoint(event.button.x, event.button.y)});
            // Typing and pointer events wait in separate queues; the note marks where among the
            // keystrokes this press fell.
            if (down && textInput != nullptr) {
                textInput->NotePress();
            }
        }
        break;
    case SDL_MOUSEMOTION:
        if (pointer != nullptr && event.motion.which != SDL_TOUCH_MOUSEID) {
            pointer->Push({PointerAction::Move, FromWindowPoint(event.motion.x, event.motion.y)});
        }
        break;
    case SDL_MOUSEWHEEL:
        if (wheelObserver && event.wheel.which != SDL_TOUCH_MOUSEID) {
            const float notches = event.wheel.preciseY;
            // A flipped wheel reports its sign reversed, so it is turned back: -1 becomes 1.
            // Fractions of a notch are kept.
            wheelObserver(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
        HandleController(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (pointer == nullptr) {
            break;
        }
        const long long finger = static_cast<long long>(event.tfinger.fingerId);
        // The first finger down becomes the pointer and others are ignored until it lifts. With
        // finger 5 tracked, finger 7 coming down is skipped; when 5 lifts, trackedFinger goes to
        // -1, and 7's further moves still match nothing. The next finger to come down takes over.
        if (event.type == SDL_FINGERDOWN && trackedFinger < 0) {
            trackedFinger = finger;
        } else if (finger != trackedFinger) {
            break;
        }
        PointerAction action = PointerAction::Move;
        if (event.type == SDL_FINGERDOWN) {
            action = PointerAction::Down;
        } else if (event.type == SDL_FINGERUP) {
            action = PointerAction::Up;
            trackedFinger = -1;
        }
        pointer->Push({action, FromTouchPoint(event.tfinger.x, event.tfinger.y)});
        if (action == PointerAction::Down && textInput != nullptr) {
            textInput->NotePress();
        }
        break;
    }
    default:
        break;
    }
}

void SdlWindow::SetInBackground(bool value) {
    // The observer hears of changes only: minimising and then losing the focus is reported once.
    if (value == inBackground) {
        return;
    }
    inBackground = value;
    if (backgroundObserver) {
        backgroundObserver(inBackground);
    }
}

// SDL gives touches as fractions of the window from its top-left, so y is turned over. In an 800
// by 600 drawable, (0.25, 0.25) becomes (200, 450).
Vector2 SdlWindow::FromTouchPoint(float x, float y) const {
    const Vector2 size = DrawableSize();
    return {x * size.x, (1.0f - y) * size.y};
}

// SDL makes the mouse's and the touch screen's events on the thread that pumps them, the
// frame loop's, so the observer runs there too. Whether a finger is the pointer's is only known
// once the events before it are handled: every finger that comes down counts here.
int SdlWindow::WatchEvent(void* window, SDL_Event* event) {
    auto& self = *static_cast<SdlWindow*>(window);
    if (self.pointer == nullptr || !self.pressObserver) {
        return 1;
    }
    // The same button and touch-mouse tests as in Handle, so that a mouse press announced here is
    // one that Handle will push later.
    if (event->type == SDL_MOUSEBUTTONDOWN && event->button.button == SDL_BUTTON_LEFT &&
        event->button.which != SDL_TOUCH_MOUSEID) {
        self.pressObserver(self.FromWindowPoint(event->button.x, event->button.y));
    } else if (event->type == SDL_FINGERDOWN) {
        self.pressObserver(self.FromTouchPoint(event->tfinger.x, event->tfinger.y));
    }
    // SDL ignores what a watch returns; the event stays in the queue for Handle.
    return 1;
}

// Scales window points to drawable pixels and measures y from the bottom. For a window of 800 by
// 600 points with a drawable of 1600 by 1200, the point (100, 50) becomes (200, 1100).
Vector2 SdlWindow::FromWindowPoint(int x, int y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const Vector2 drawable = DrawableSize();
    // A window without width or height would divide by zero, so its scale is taken as 1.
    const float scaleX = windowWidth > 0 ? drawable.x / static_cast<float>(windowWidth) : 1.0f;
    const float scaleY = windowHeight > 0 ? drawable.y / static_cast<float>(windowHeight) : 1.0f;
    return {static_cast<float>(x) * scaleX, drawable.y - static_cast<float>(y) * scaleY};
}

} // namespace Engine
