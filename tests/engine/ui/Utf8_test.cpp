/*
 * Checks the UTF-8 decoder forwards and backwards, on well-formed and broken input. Forwards,
 * DecodeUtf8 is called in a loop over a whole string, and the codepoints and the result of
 * CountUtf8 must agree with the table. Backwards, PreviousUtf8Start is checked at every character
 * start from the end to offset 0.
 */
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

struct DecodeCase {
    std::string name;
    std::string text;
    std::vector<char32_t> codepoints;
};

std::vector<char32_t> DecodeAll(std::string_view text) {
    std::vector<char32_t> out;
    // Moves on by the length the decoder reports, so a length of 0 would loop forever. For a
    // broken sequence the length is 1, and decoding resumes at the very next byte.
    for (size_t offset = 0; offset < text.size();) {
        const Utf8Char character = DecodeUtf8(text, offset);
        out.push_back(character.codepoint);
        offset += character.length;
    }
    return out;
}

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, StepsThroughEveryByteOnce) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(DecodeAll(c.text), c.codepoints);
    EXPECT_EQ(CountUtf8(c.text), c.codepoints.size());
}

constexpr char32_t Bad = ReplacementCharacter;

// A broken sequence gives one replacement per byte, not one for the whole: ED A0 80 gives three,
// and in E2 82 41 the A survives.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Decoding,
    ::testing::Values(
        DecodeCase{"Ascii", "Ab1", {'A', 'b', '1'}},
        DecodeCase{"TwoThreeAndFourBytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB2", {0xE9, 0x20AC, 0x1F3B2}},
        DecodeCase{"StrayContinuation",
                   "a\x80"
                   "b",
                   {'a', Bad, 'b'}},
        DecodeCase{"CutShort", "a\xE2\x82", {'a', Bad, Bad}}, DecodeCase{"Overlong", "\xC0\xAF", {Bad, Bad}},
        DecodeCase{"Surrogate", "\xED\xA0\x80", {Bad, Bad, Bad}},
        DecodeCase{"PastTheLastCodepoint", "\xF4\x90\x80\x80", {Bad, Bad, Bad, Bad}},
        DecodeCase{"BrokenByALeadByte",
                   "\xE2\x82"
                   "A",
                   {Bad, Bad, 'A'}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(Utf8, PreviousStartStepsBackOneCharacter) {
    const std::string text = "a\xC3\xA9\xF0\x9F\x8E\xB2"
                             "b\x80";
    // Starts: a 0, é 1, 🎲 3, b 7, stray byte 8, end 9.
    const std::vector<std::pair<size_t, size_t>> steps{{9, 8}, {8, 7}, {7, 3}, {3, 1}, {1, 0}, {0, 0}};
    for (const auto& [from, to] : steps) {
        EXPECT_EQ(PreviousUtf8Start(text, from), to) << "from " << from;
    }
}

} // namespace
} // namespace Engine
