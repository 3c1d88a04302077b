/*
 * Tests real font files through FreeType, together with the tables that lead to them: icon names
 * to codepoints and font roles to file paths. The fixture's tests need the system fonts installed
 * and share one opened set. The path lookup tests pass in their own predicate for which files
 * exist, so their results do not depend on the machine.
 */
#include "engine/ui/FreeTypeFont.h"

#include "engine/ui/FontFiles.h"
#include "engine/ui/IconCodes.h"
#include "tests/support/IngameTempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

namespace Engine {
namespace {

using ::testing::HasSubstr;

// The installed system fonts (the setup script installs them).
class SystemFonts : public ::testing::Test {
protected:
    // Opened once for the whole suite, not per test, and released before static destruction. The
    // tests share the faces, so none may count on a face being unused.
    static void SetUpTestSuite() { fonts = std::make_unique<FontSet>(OpenSystemFonts()); }
    static void TearDownTestSuite() { fonts.reset(); }

    static inline std::unique_ptr<FontSet> fonts;
};

TEST_F(SystemFonts, EveryIconTheScreensUseHasItsOwnGlyph) {
    FontFace& icons = fonts->Face(FontRole::Icon);
    std::set<std::vector<uint8_t>> shapes;
    for (const IconCode& icon : IconCodes()) {
        EXPECT_TRUE(icons.HasGlyph(icon.codepoint)) << icon.name;
        const GlyphBitmap glyph = icons.Render(icon.codepoint, 48);
        EXPECT_GT(glyph.width, 8) << icon.name;
        // Copies the pixels, because a face may reuse its bitmap buffer on the next Render. The
        // set compares bytes only, so two codepoints drawn with the same fallback shape would
        // collapse into one entry and make the count below fall short.
        shapes.insert(std::vector<uint8_t>(glyph.pixels.begin(), glyph.pixels.end()));
    }
    EXPECT_EQ(shapes.size(), IconCodes().size()); // no two icons look the same
}

TEST_F(SystemFonts, RenderedGlyphsHaveCoverageAndSensibleMeasures) {
    for (const FontRole role : {FontRole::Display, FontRole::Label}) {
        FontFace& face = fonts->Face(role);
        const FontMetrics metrics = face.Metrics(64);
        EXPECT_GT(metrics.ascender, 40.0f);
        EXPECT_LT(metrics.descender, 0.0f);
        // The descender is negative, so subtracting it adds its depth. The one pixel of slack
        // allows for metrics rounded separately.
        EXPECT_GE(metrics.lineHeight, metrics.ascender - metrics.descender - 1.0f);
        const GlyphBitmap h = face.Render('H', 64);
        EXPECT_GT(h.advance, 20.0f);
        EXPECT_NEAR(h.offset.y, 0.0f, 1.0f); // stands on the baseline
        EXPECT_GT(h.height, 30);
        // At least one texel must be fully covered; a blank or merely faint bitmap fails here.
        EXPECT_TRUE(
            std::any_of(h.pixels.begin(), h.pixels.end(), [](uint8_t texel) { return texel == 255; }));
    }
}

TEST_F(SystemFonts, TheLabelFaceKernsWhereItsFileSays) {
    // Open Sans carries kerning for "AV"; DejaVu Sans, its stand-in, too.
    EXPECT_LT(fonts->Face(FontRole::Label).Kerning('A', 'V', 64), 0.0f);
    EXPECT_FLOAT_EQ(fonts->Face(FontRole::Label).Kerning('H', 'H', 64), 0.0f);
}

TEST(IconCodes, NamesMapToTheirCodepoints) {
    EXPECT_EQ(IconCodepoint("play_arrow"), char32_t{0xE037});
    EXPECT_EQ(IconCodepoint("skip_next"), char32_t{0xE044});
    // A prefix of play_arrow is not enough: the lookup wants the whole name and gives an empty
    // optional for an unknown one.
    EXPECT_EQ(IconCodepoint("play"), std::nullopt);
}

TEST(FreeTypeFont, AMissingOrBrokenFileIsAnErrorNamingIt) {
    const Velmora::Testing::IngameTempDir folder;
    const std::string text = (folder.Path() / "Notes.ttf").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // font is opened.
    std::ofstream(text) << "a line of text, not a font\n";
    struct Case {
        std::string path;
        std::string message;
    };
    for (const Case& c :
         {Case{"/nonexistent/Comfortaa-Bold.ttf", "font not found: /nonexistent/Comfortaa-Bold.ttf"},
          Case{text, "not a font FreeType can read: " + text}}) {
        try {
            FreeTypeFont font(c.path);
            // Records the failure without leaving the test, so the remaining case still runs.
            ADD_FAILURE() << "opened " << c.path;
        } catch (const FontError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(FontFiles, TheFirstInstalledFontOfARoleIsTaken) {
    // Stands in for the check that a file exists. Refusing all but DejaVu makes the search pass
    // over Open Sans and fall back.
    const auto onlyDejaVu = [](const std::filesystem::path& path) {
        return path.string().find("DejaVu") != std::string::npos;
    };
    EXPECT_EQ(FindFontFile(FontRole::Label, onlyDejaVu),
              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    const auto everything = [](const std::filesystem::path&) {
        return true;
    };
    // With every path accepted, the order of the candidates alone decides, and Open Sans comes
    // before DejaVu.
    EXPECT_EQ(FindFontFile(FontRole::Label, everything),
              "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf");
}

TEST(FontFiles, NoInstalledFontNamesEveryPathAndPackageTried) {
    const auto nothing = [](const std::filesystem::path&) {
        return false;
    };
    try {
        FindFontFile(FontRole::Label, nothing);
        FAIL() << "found a font where there is none";
    } catch (const FontError& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr("/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf (Debian package "
                              "fonts-open-sans)"));
        EXPECT_THAT(error.what(),
                    HasSubstr("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf (Debian package "
                              "fonts-dejavu-core)"));
    }
}

} // namespace
} // namespace Engine
