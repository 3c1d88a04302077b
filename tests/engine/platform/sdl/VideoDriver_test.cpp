/*
 * Checks, case by case, which SDL video drivers count as showing a window, given the driver SDL
 * chose and what SDL_VIDEODRIVER asked for.
 */
#include "engine/platform/sdl/VideoDriver.h"

#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

struct DriverCase {
    const char* name;
    const char* driver;    // the one SDL chose
    const char* requested; // SDL_VIDEODRIVER, "" when not set
    // The answer expected from IsWindowVideoDriver for this pair.
    bool window;
};

class VideoDriver : public ::testing::TestWithParam<DriverCase> {};

TEST_P(VideoDriver, OneThatShowsNothingIsTakenOnlyWhenAskedFor) {
    EXPECT_EQ(IsWindowVideoDriver(GetParam().driver, GetParam().requested), GetParam().window);
}

// Drivers with a real display pass with nothing requested, while offscreen, dummy and evdev then
// fail. A request is matched as a comma-separated list of whole names, ignoring case: "offscreen"
// is found in "x11,offscreen" and in "OFFSCREEN", but "off" does not ask for it, and "dummy" is
// refused when the list names only the other two.
INSTANTIATE_TEST_SUITE_P(Drivers, VideoDriver,
                         ::testing::Values(DriverCase{"X11", "x11", "", true},
                                           DriverCase{"Wayland", "wayland", "", true},
                                           DriverCase{"KmsDrm", "KMSDRM", "", true},
                                           DriverCase{"OffscreenFallback", "offscreen", "", false},
                                           DriverCase{"DummyFallback", "dummy", "", false},
                                           DriverCase{"EvdevFallback", "evdev", "", false},
                                           DriverCase{"OffscreenWhenX11WasAsked", "offscreen", "x11", false},
                                           DriverCase{"OffscreenAsked", "offscreen", "offscreen", true},
                                           DriverCase{"AskedInCapitals", "offscreen", "OFFSCREEN", true},
                                           DriverCase{"DummyAsked", "dummy", "dummy", true},
                                           DriverCase{"AskedInAList", "offscreen", "x11,offscreen", true},
                                           DriverCase{"NotInTheList", "dummy", "x11,offscreen", false},
                                           DriverCase{"APrefixIsNotTheName", "offscreen", "off", false}),
                         CaseName{});

} // namespace
} // namespace Engine::Testing
