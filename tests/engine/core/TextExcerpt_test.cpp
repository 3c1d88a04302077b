// Outside text made safe to quote: cut to a few characters, every control character and stray
// byte escaped, printable UTF-8 left alone.
#include "engine/core/TextExcerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

// One row of the table: Excerpt(text, most) must give exactly excerpt. The name ends up in the
// test's own name, so it must be unique and hold only letters, digits or underscores.
struct ExcerptCase {
    const char* name;
    // A std::string, so that a row can hold a NUL byte: DeleteAndNul passes its length, 4, because
    // a bare literal would end at the NUL.
    std::string text;
    std::size_t most;
    std::string excerpt;
};

class ExcerptTest : public ::testing::TestWithParam<ExcerptCase> {};

TEST_P(ExcerptTest, IsShortEscapedAndMarkedWhenCut) {
    EXPECT_EQ(Excerpt(GetParam().text, GetParam().most), GetParam().excerpt);
}

// The limit counts characters of the text, not bytes of the result: five ë (ten bytes) cut at 4
// keep four, an escape written as four characters counts as one, and the ellipsis comes on top of
// the limit. C2 9B is well-formed UTF-8 but encodes a control character, so both its bytes are
// escaped. Its literal is split because a hex escape would swallow the 2 that follows.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExcerptTest,
    ::testing::Values(ExcerptCase{"PlainTextStays", "Big Al", 80, "Big Al"},
                      ExcerptCase{"EmptyStaysEmpty", "", 80, ""},
                      ExcerptCase{"TitleEscape", "\x1b]0;owned\x07", 80, "\\x1b]0;owned\\x07"},
                      ExcerptCase{"ClearScreen", "\x1b[2Jx", 80, "\\x1b[2Jx"},
                      ExcerptCase{"LineBreaksAndTabs", "a\nb\r\tc", 80, "a\\x0ab\\x0d\\x09c"},
                      ExcerptCase{"DeleteAndNul", std::string("a\x7f\0b", 4), 80, "a\\x7f\\x00b"},
                      ExcerptCase{"C1ControlSequenceIntroducer",
                                  "\xc2\x9b"
                                  "2J",
                                  80, "\\xc2\\x9b2J"},
                      ExcerptCase{"NotUtf8", "\xff\xfeName", 80, "\\xff\\xfeName"},
                      ExcerptCase{"CutSequence", "ab\xe2\x82", 80, "ab\\xe2\\x82"},
                      ExcerptCase{"Surrogate", "\xed\xa0\x80", 80, "\\xed\\xa0\\x80"},
                      ExcerptCase{"BackslashStays", "C:\\x1b", 80, "C:\\x1b"},
                      ExcerptCase{"Utf8Stays", "Zoë ☃ 🎈", 80, "Zoë ☃ 🎈"},
                      ExcerptCase{"ExactlyTheLimit", "abcd", 4, "abcd"},
                      ExcerptCase{"CutAtTheLimit", "abcde", 4, "abcd…"},
                      ExcerptCase{"CountsCharactersNotBytes", "ëëëëë", 4, "ëëëë…"},
                      ExcerptCase{"AnEscapeCountsAsOne", "\x1b\x1b\x1b\x1b\x1b", 4, "\\x1b\\x1b\\x1b\\x1b…"}),
    [](const ::testing::TestParamInfo<ExcerptCase>& tested) { return std::string(tested.param.name); });

TEST(ExcerptTest, AHugeTextGivesAShortExcerpt) {
    const std::string huge = "\x1b[2J" + std::string(3'000'000, 'k');
    const std::string excerpt = Excerpt(huge);
    // The escape byte, [, 2 and J use up four of the default limit's characters, which leaves
    // ExcerptCharacters - 4 for the k's.
    EXPECT_EQ(excerpt, "\\x1b[2J" + std::string(ExcerptCharacters - 4, 'k') + "…");
}

TEST(QuotedPathTest, QuotesAnEscapedPathCutAtTheLongerLimit) {
    EXPECT_EQ(QuotedPath("/tmp/cache\xff/velmora"), "\"/tmp/cache\\xff/velmora\"");
    const std::string deep(LongExcerptCharacters + 10, 'd');
    // The ten characters past the limit give way to the ellipsis, which stands inside the closing
    // quote.
    EXPECT_EQ(QuotedPath(deep), "\"" + deep.substr(0, LongExcerptCharacters) + "…\"");
}

} // namespace
} // namespace Engine
