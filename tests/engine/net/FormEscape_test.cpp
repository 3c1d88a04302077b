// Form-style escaping of a leaderboard name for its place in an address.
#include "engine/net/FormEscape.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine::Testing {
namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;
};

class FormEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(FormEscapeTest, EscapesBlanksReservedAndNonPrintableBytes) {
    EXPECT_EQ(FormEscape(GetParam().text), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FormEscapeTest,
    ::testing::Values(EscapeCase{"Blank", "Big Al", "Big+Al"}, EscapeCase{"Ampersand", "Al&Co", "Al%26Co"},
                      EscapeCase{"Plus", "A+B", "A%2bB"},
                      // é is two UTF-8 bytes, each above 126; the hex digits are lower-case.
                      EscapeCase{"TwoByteCharacter", "Ren\xc3\xa9", "Ren%c3%a9"},
                      EscapeCase{"DeleteAndTopByte", "\x7f\xff", "%7f%ff"},
                      EscapeCase{"ControlBytes", "A\tB\x01", "A%09B%01"},
                      EscapeCase{"UnreservedStay", "Al.Bo_~-*()", "Al.Bo_~-*()"},
                      EscapeCase{
                          "Reserved", "@&;:<>=?\"'/\\!#%+$,{}|^[]`",
                          "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
                      EscapeCase{"Empty", "", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace Engine::Testing
