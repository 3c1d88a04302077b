// The screens' quartic ease-out: unclamped before the curve, so it falls again past the end,
// and clamped to 0..1 after it.
#include "game/screens/Easing.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora::Testing {
namespace {

// Checks two functions against tables of named inputs: the bare curve 1 - (1 - x)^4, and the
// progress built on it from a time and a duration. The first table lets results leave 0..1, the
// second expects them held inside it. Both compare within 1e-6, and a case's name becomes the name
// of its test.
struct CurveCase {
    const char* name;
    float x;
    float expected;
};

class QuarticEaseOutTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(QuarticEaseOutTest, FollowsOneMinusTheFourthPowerOfTheRemainder) {
    EXPECT_NEAR(QuarticEaseOut(GetParam().x), GetParam().expected, 1e-6f) << "x = " << GetParam().x;
}

// The curve is symmetric about x = 1 because the power is even: 0.5 and 1.5 both give 1 - 0.0625 =
// 0.9375, and 3 and -1 both give 1 - 16 = -15.
INSTANTIATE_TEST_SUITE_P(
    Curve, QuarticEaseOutTest,
    ::testing::Values(CurveCase{"Start", 0.0f, 0.0f}, CurveCase{"Halfway", 0.5f, 0.9375f},
                      CurveCase{"NearTheEnd", 0.9f, 0.9999f}, CurveCase{"End", 1.0f, 1.0f},
                      CurveCase{"JustPastTheEnd", 1.2f, 0.9984f}, CurveCase{"HalfPastTheEnd", 1.5f, 0.9375f},
                      CurveCase{"TwiceIsZero", 2.0f, 0.0f}, CurveCase{"BeyondTwiceFallsOn", 3.0f, -15.0f},
                      CurveCase{"BeforeTheStartFallsToo", -1.0f, -15.0f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct ProgressCase {
    const char* name;
    float t;
    float duration;
    float expected;
};

class EasedProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(EasedProgressTest, IsTheCurveOfTheFractionClampedAfterwards) {
    const ProgressCase& c = GetParam();
    EXPECT_NEAR(EasedProgress(c.t, c.duration), c.expected, 1e-6f);
}

// 0.75 / 0.5 = 1.5 must give 0.9375; clamping the fraction before the curve would give 1 instead.
// 2 / 0.5 = 4 gives 1 - 81 = -80, which the clamp lifts to 0.
INSTANTIATE_TEST_SUITE_P(Progress, EasedProgressTest,
                         ::testing::Values(ProgressCase{"Start", 0.0f, 0.5f, 0.0f},
                                           ProgressCase{"Halfway", 0.25f, 0.5f, 0.9375f},
                                           ProgressCase{"End", 0.5f, 0.5f, 1.0f},
                                           ProgressCase{"OvershootFallsBack", 0.75f, 0.5f, 0.9375f},
                                           ProgressCase{"TwiceTheDurationIsZero", 1.0f, 0.5f, 0.0f},
                                           ProgressCase{"BeyondTwiceClampsToZero", 2.0f, 0.5f, 0.0f},
                                           ProgressCase{"BeforeTheStartClampsToZero", -0.25f, 0.5f, 0.0f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace Velmora::Testing
