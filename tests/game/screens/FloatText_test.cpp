// The text form of a float on the screens: the shortest that reads back as the same value.
#include "game/screens/FloatText.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora::Testing {
namespace {

TEST(FloatTextTest, WritesTheShortestFormThatReadsBack) {
    struct Case {
        float value;
        std::string text;
    };
    const Case cases[] = {
        {5.0f, "5"},         {3.5f, "3.5"},   {-0.5f, "-0.5"},    {0.0f, "0"},
        {10.0f, "10"},       {-1.0f, "-1"},   {0.1f, "0.1"},      {2.25f, "2.25"},
        {12345.0f, "12345"}, {1e6f, "1e+06"}, {1.0e-5f, "1e-05"}, {0.3f + 0.6f, "0.90000004"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText(c.value), c.text) << c.value;
    }
}

} // namespace
} // namespace Velmora::Testing
