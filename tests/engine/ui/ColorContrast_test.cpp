#include "engine/ui/ColorContrast.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct ContrastCase {
    Color a, b;
    float ratio;
};

// The ratios of the usual text pairs, measured the same way elsewhere: white on black, white on
// a mid grey and on a saturated yellow, pure red and blue on a navy panel.
TEST(ColorContrastTest, RatiosOfKnownPairs) {
    const ContrastCase cases[] = {
        {Colors::White, Colors::Black, 21.0f},
        {Colors::Black, Colors::White, 21.0f},
        {Colors::White, {0.4627f, 0.4627f, 0.4627f, 1.0f}, 4.54f},
        {Colors::White, {1.0f, 0.8431f, 0.0f, 1.0f}, 1.40f},
        {{1.0f, 0.0f, 0.0f, 1.0f}, {0.1647f, 0.2118f, 0.3373f, 1.0f}, 2.98f},
        {{0.0f, 0.0f, 1.0f, 1.0f}, {0.1647f, 0.2118f, 0.3373f, 1.0f}, 1.39f},
        {{0.3f, 0.6f, 0.2f, 0.1f}, {0.3f, 0.6f, 0.2f, 1.0f}, 1.0f},
    };
    for (const ContrastCase& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.02f) << c.a.r << " " << c.a.g << " " << c.a.b;
    }
}

TEST(ColorContrastTest, ATranslucentColourOverAnotherMixesByItsAlpha) {
    EXPECT_EQ(Over({0.0f, 0.0f, 0.0f, 0.5f}, Colors::White), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(Over(Colors::Red, Colors::White), Colors::Red);
    EXPECT_EQ(Over(Colors::Clear, Colors::Green), Colors::Green);
}

} // namespace
} // namespace Engine
