/*
 * Takes a driver outright unless it is one of the three that show nothing; those pass only when
 * the requested list names them, with letter case ignored.
 */
#include "engine/platform/sdl/VideoDriver.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Engine {

namespace {

// SDL's drivers that show nothing on a screen.
constexpr std::array<std::string_view, 3> driversWithoutAScreen = {"offscreen", "dummy", "evdev"};

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool Names(std::string_view list, std::string_view driver) {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        // With no comma left, substr(0, npos) takes the whole rest. For "x11,Dummy" and driver
        // "dummy", x11 fails, the list becomes "Dummy" and that matches. Spaces are not trimmed.
        if (SameName(list.substr(0, comma), driver)) {
            return true;
        }
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return false;
}

} // namespace

bool IsWindowVideoDriver(std::string_view driver, std::string_view requested) {
    const bool showsAScreen =
        std::none_of(driversWithoutAScreen.begin(), driversWithoutAScreen.end(),
                     [driver](std::string_view without) { return SameName(driver, without); });
    return showsAScreen || Names(requested, driver);
}

} // namespace Engine
