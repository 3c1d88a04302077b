#pragma once

#include <SDL.h>

namespace Engine::Testing {

// SDL's virtual game controller, a pad with a stick, a d-pad and buttons, plugged in while it
// lives. The offscreen window never has the focus, which SDL asks of a controller's input, so
// background input is let through meanwhile. Made after SDL's video is up (the window).
class VirtualController {
public:
    VirtualController() {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    }
    ~VirtualController() {
        if (joystick != nullptr) {
            SDL_JoystickClose(joystick);
        }
        if (device >= 0) {
            SDL_JoystickDetachVirtual(device);
        }
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
    }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    // False (SDL_GetError says why) when SDL could not plug it in.
    bool Attached() const { return device >= 0; }
    // Takes hold of it to move its stick and press its buttons; false (SDL_GetError says why)
    // when SDL will not.
    bool Open() {
        joystick = SDL_JoystickOpen(device);
        return joystick != nullptr;
    }

    // x from -1 (full left) to 1 (full right).
    void Stick(float x) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767.0f));
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    }

private:
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

} // namespace Engine::Testing
