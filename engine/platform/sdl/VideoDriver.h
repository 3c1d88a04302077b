#pragma once

#include <string_view>

namespace Engine {

// Whether SDL's video driver can be taken for a window the player sees. Without a display SDL
// falls back, unasked, to drivers that draw into memory ("offscreen", "dummy", "evdev"); a
// game there would run with nobody able to see or steer it. Such a driver is taken only when
// requested (SDL_VIDEODRIVER, one name or a comma-separated list) names it, as the tests and
// screenshots under a virtual display do.
bool IsWindowVideoDriver(std::string_view driver, std::string_view requested);

} // namespace Engine
