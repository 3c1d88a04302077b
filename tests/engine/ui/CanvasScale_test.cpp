/*
 * Checks how CanvasPlacement turns a window size into a uniformly scaled canvas. One parameterised
 * test runs the same checks over a table of window shapes, from the reference itself to wider,
 * taller and larger ones, and a separate test takes a window of zero width.
 */
#include "engine/ui/CanvasScale.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

struct WindowCase {
    std::string name;
    Vector2 window;
    float scale;
    Vector2 canvasSize; // reference units
};

class CanvasWindows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(CanvasWindows, FitsTheReferenceAndSpreadsOverTheWindow) {
    const WindowCase& c = GetParam();
    const UiPlacement canvas = CanvasPlacement(c.window);
    EXPECT_FLOAT_EQ(canvas.scale.x, c.scale);
    EXPECT_FLOAT_EQ(canvas.scale.y, c.scale);
    EXPECT_NEAR(canvas.size.x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas.size.y, c.canvasSize.y, 1e-2f);
    // The whole window, and at least the reference in both directions: nothing laid out for
    // the reference falls off.
    EXPECT_NEAR(canvas.ScreenRect().max.x, c.window.x, 1e-2f);
    EXPECT_NEAR(canvas.ScreenRect().max.y, c.window.y, 1e-2f);
    EXPECT_GE(canvas.size.x, ReferenceCanvasSize.x - 1e-2f);
    EXPECT_GE(canvas.size.y, ReferenceCanvasSize.y - 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CanvasWindows,
                         ::testing::Values(WindowCase{"Reference", {1080, 1920}, 1.0f, {1080, 1920}},
                                           WindowCase{"HalfSize", {540, 960}, 0.5f, {1080, 1920}},
                                           WindowCase{"Wide", {1920, 1080}, 0.5625f, {3413.333f, 1920}},
                                           WindowCase{"Tall", {540, 1200}, 0.5f, {1080, 2400}},
                                           WindowCase{"Large", {2160, 3840}, 2.0f, {1080, 1920}}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST(CanvasScale, AWindowWithNoAreaPlacesEverythingAtItsOrigin) {
    // Only the width is zero, yet the height of 960 must collapse too, as one scale serves both
    // axes.
    const UiPlacement canvas = CanvasPlacement({0.0f, 960.0f});
    EXPECT_EQ(canvas.ScreenRect(), (Rect2{{0, 0}, {0, 0}}));
}

} // namespace
} // namespace Engine
