// The UI pass in a real OpenGL context (an offscreen window): a small screen drawn over a
// plain scene and read back. Skipped where no context can be had.
#include "engine/render/gl/GlUiPass.h"

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/ui/ColorContrast.h"
#include "engine/ui/FreeTypeFont.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiScreen.h"
#include "tests/engine/platform/sdl/WindowTest.h"
#include "tests/engine/render/gl/LostContext.h"
#include "tests/engine/ui/UiTestTree.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

using namespace Testing;

// A quarter of the reference canvas, so a reference pixel is a quarter of a pixel.
constexpr int surfaceWidth = 270;
constexpr int surfaceHeight = 480;
constexpr float tolerance = 2.0f / 255.0f;

constexpr Color scene{0.20f, 0.40f, 0.60f, 1.0f};
constexpr Color buttonColor{0.95f, 0.55f, 0.15f, 1.0f};
constexpr Color circleColor{0.10f, 0.70f, 0.60f, 1.0f};

// The frame drawn so far, row 0 at the bottom like the UI's coordinates.
class Frame {
public:
    Frame() : rgba(static_cast<size_t>(surfaceWidth) * surfaceHeight * 4) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, surfaceWidth, surfaceHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }

    Vector3 At(int x, int y) const {
        const size_t at = (static_cast<size_t>(y) * surfaceWidth + static_cast<size_t>(x)) * 4;
        return Vector3(rgba[at], rgba[at + 1], rgba[at + 2]) / 255.0f;
    }
    Vector3 At(const Vector2& point) const {
        return At(static_cast<int>(point.x), static_cast<int>(point.y));
    }
    // Pixels of rect (whole pixels) that are not the scene.
    int Covered(const Rect2& rect) const {
        int covered = 0;
        for (auto y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y) {
            for (auto x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
                covered += ColourDifference(At(x, y), Vector3(scene)) > tolerance ? 1 : 0;
            }
        }
        return covered;
    }

private:
    std::vector<unsigned char> rgba;
};

class GlUiPassTest : public WindowTest {
protected:
    void SetUp() override {
        window = OpenOrSkip<SdlWindow>("Velmora UI pass test", surfaceWidth, surfaceHeight);
        if (IsSkipped()) {
            return;
        }
        ASSERT_EQ(window->DrawableSize(), (Vector2{surfaceWidth, surfaceHeight}));
        pass = std::make_unique<GlUiPass>();
        glyphs = std::make_unique<GlyphCache>(OpenSystemFonts());
    }

    UiId Add(UiNode node) { return screen.Tree().Add(UiRoot, std::move(node)); }

    // The screen's quads, then the scene (a plain backdrop) with them drawn over it.
    Frame Draw(const Color& backdrop = scene) {
        screen.LayOut({surfaceWidth, surfaceHeight});
        quads.Clear();
        AddScreenQuads(screen, *glyphs, quads);
        glClearColor(backdrop.r, backdrop.g, backdrop.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        pass->Draw(quads.Quads(), glyphs->Atlas(), window->DrawableSize());
        return Frame();
    }

    Rect2 Placed(UiId id) const { return screen.Layout()[id].placement.ScreenRect(); }

    std::unique_ptr<SdlWindow> window; // its context outlives the pass
    std::unique_ptr<GlUiPass> pass;
    std::unique_ptr<GlyphCache> glyphs;
    UiScreen screen;
    UiDrawList quads;
};

TEST_F(GlUiPassTest, DrawsRoundedButtonsCirclesAndTextOverTheScene) {
    UiNode button = Panel("play", At({0.5f, 0.5f}, {0, 400}, {600, 300}));
    button.image = UiImage{ImageShape::Rounded, buttonColor, 100.0f};
    const UiId buttonId = Add(button);
    UiNode circle = Panel("dot", At({0.5f, 0.5f}, {0, -200}, {400, 400}));
    circle.image = UiImage{ImageShape::Circle, circleColor};
    const UiId circleId = Add(circle);
    UiNode title = Panel("title", At({0.5f, 0.0f}, {0, 300}, {1000, 240}));
    title.label = UiLabel{"Velmora", FontRole::Display, 160.0f};
    const UiId titleId = Add(title);
    const Frame frame = Draw();

    const Rect2 buttonRect = Placed(buttonId); // 150 x 75 pixels, corners of 25
    const Vector2 buttonCentre = (buttonRect.min + buttonRect.max) * 0.5f;
    EXPECT_LT(ColourDifference(frame.At(buttonCentre), Vector3(buttonColor)), tolerance);
    // Inside the rectangle but outside the rounded corner the scene shows; along the edge's
    // straight part the button does.
    EXPECT_LT(ColourDifference(frame.At(buttonRect.min + 2.0f), Vector3(scene)), tolerance);
    EXPECT_LT(ColourDifference(frame.At(buttonRect.max - 3.0f), Vector3(scene)), tolerance);
    EXPECT_LT(ColourDifference(frame.At({buttonRect.min.x + 1.0f, buttonCentre.y}), Vector3(buttonColor)),
              tolerance);

    const Rect2 circleRect = Placed(circleId); // a disc of 100 pixels
    const Vector2 circleCentre = (circleRect.min + circleRect.max) * 0.5f;
    EXPECT_LT(ColourDifference(frame.At(circleCentre), Vector3(circleColor)), tolerance);
    EXPECT_LT(ColourDifference(frame.At(circleRect.min + 5.0f), Vector3(scene)), tolerance);
    // Its rim blends into the scene: some pixels are neither.
    int rimBlends = 0;
    for (int x = static_cast<int>(circleCentre.x); x < static_cast<int>(circleRect.max.x); ++x) {
        const Vector3 pixel = frame.At(x, static_cast<int>(circleCentre.y) + 20);
        rimBlends += ColourDifference(pixel, Vector3(scene)) > tolerance &&
                             ColourDifference(pixel, Vector3(circleColor)) > tolerance
                         ? 1
                         : 0;
    }
    EXPECT_GE(rimBlends, 1);

    // The text covers a good share of its box, and nothing is drawn beyond the three.
    const Rect2 titleRect = Placed(titleId);
    const float titleArea = titleRect.Width() * titleRect.Height();
    EXPECT_GT(static_cast<float>(frame.Covered(titleRect)), titleArea * 0.05f);
    EXPECT_EQ(frame.Covered({{0.0f, 0.0f}, {surfaceWidth, titleRect.min.y - 1.0f}}), 0);
    EXPECT_EQ(frame.Covered({{0.0f, circleRect.max.y + 1.0f}, {surfaceWidth, buttonRect.min.y - 1.0f}}), 0);
}

// The atlas is kept in memory: made again, the pass uploads it anew and the text shows as before.
TEST_F(GlUiPassTest, AScreenAfterTheObjectsWereLostAndMadeAgainLooksAsBefore) {
    UiNode button = Panel("play", At({0.5f, 0.5f}, {0, 400}, {600, 300}));
    button.image = UiImage{ImageShape::Rounded, buttonColor, 100.0f};
    Add(button);
    UiNode title = Panel("title", At({0.5f, 0.0f}, {0, 300}, {1000, 240}));
    title.label = UiLabel{"Velmora", FontRole::Display, 160.0f};
    const UiId titleId = Add(title);
    const Frame before = Draw();
    ASSERT_GT(before.Covered(Placed(titleId)), 0);
    const size_t uploads = pass->AtlasUploads();
    LoseEveryGlObject();
    pass->RecreateGpuResources();
    ClearGlErrors();
    const Frame after = Draw();
    float largest = 0.0f;
    for (int y = 0; y < surfaceHeight; ++y) {
        for (int x = 0; x < surfaceWidth; ++x) {
            largest = std::max(largest, ColourDifference(before.At(x, y), after.At(x, y)));
        }
    }
    EXPECT_LE(largest, tolerance);
    EXPECT_EQ(pass->AtlasUploads(), uploads + 1);
}

TEST_F(GlUiPassTest, BlendsStraightAlphaAndCutsEachQuadToItsClip) {
    UiNode veil = Panel("veil", Stretched());
    veil.image = UiImage{ImageShape::Solid, {1.0f, 1.0f, 1.0f, 0.5f}};
    Add(veil);
    const Frame veiled = Draw();
    EXPECT_LT(ColourDifference(veiled.At(10, 10), glm::mix(Vector3(scene), Vector3(1.0f), 0.5f)), tolerance);

    quads.Clear();
    UiQuad half;
    half.rect = {{0.0f, 0.0f}, {surfaceWidth, surfaceHeight}};
    half.clip = {{0.0f, 0.0f}, {surfaceWidth / 2.0f, surfaceHeight}};
    half.color = buttonColor;
    quads.Add(half);
    glClear(GL_COLOR_BUFFER_BIT);
    pass->Draw(quads.Quads(), glyphs->Atlas(), window->DrawableSize());
    const Frame clipped;
    EXPECT_LT(ColourDifference(clipped.At(surfaceWidth / 2 - 2, 100), Vector3(buttonColor)), tolerance);
    EXPECT_LT(ColourDifference(clipped.At(surfaceWidth / 2 + 2, 100), Vector3(scene)), tolerance);
}

// Along each row of the text, the darkest pixel between a pixel of the backdrop and the next
// pixel of the glyphs' white fill (either way round), as its contrast with white; 1 where the
// fill touches the backdrop with nothing darker in between.
std::vector<float> EdgeContrasts(const Frame& frame, const Rect2& box, const Color& backdrop) {
    const auto isFill = [](const Vector3& pixel) {
        return ColourDifference(pixel, Vector3(1.0f)) < 0.02f;
    };
    const auto isBackdrop = [&](const Vector3& pixel) {
        return ColourDifference(pixel, Vector3(backdrop)) < 0.02f;
    };
    std::vector<float> edges;
    for (auto y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y) {
        int lastEnd = -1; // the last fill or backdrop pixel of the row
        bool lastWasFill = false;
        float darkest = 1.0f;
        for (auto x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x) {
            const Vector3 pixel = frame.At(x, y);
            const bool fill = isFill(pixel);
            if (!fill && !isBackdrop(pixel)) {
                darkest = std::min(darkest, RelativeLuminance(Color(pixel, 1.0f)));
                continue;
            }
            if (lastEnd >= 0 && fill != lastWasFill) {
                edges.push_back(1.05f / (std::min(darkest, RelativeLuminance(Color(pixel, 1.0f))) + 0.05f));
            }
            lastEnd = x;
            lastWasFill = fill;
            darkest = 1.0f;
        }
    }
    return edges;
}

// White text over the brightest of backdrops, a saturated yellow: its outline parts every glyph
// from the yellow with at least 3:1 against the white, where the bare text reads at 1.4:1.
TEST_F(GlUiPassTest, AnOutlinedLabelStandsApartFromABrightBackdrop) {
    constexpr Color yellow{1.0f, 0.84f, 0.0f, 1.0f};
    UiNode level = Panel("level", At({0.5f, 0.5f}, {0, 0}, {1000, 300}));
    level.label = UiLabel{"LEVEL: 7", FontRole::Label, 240.0f};
    const UiId levelId = Add(level);
    const Frame bareFrame = Draw(yellow);
    const std::vector<float> bare = EdgeContrasts(bareFrame, Placed(levelId), yellow);
    ASSERT_FALSE(bare.empty());
    EXPECT_LT(*std::min_element(bare.begin(), bare.end()), 2.0f);

    screen.Tree()[levelId].label->shadow = TextShadow{{0.04f, 0.06f, 0.13f, 0.6f}, {0.0f, -8.0f}, 20.0f};
    const Frame outlinedFrame = Draw(yellow);
    const std::vector<float> outlined = EdgeContrasts(outlinedFrame, Placed(levelId), yellow);
    ASSERT_GT(outlined.size(), 40u) << "the glyphs' edges on many rows";
    EXPECT_GE(*std::min_element(outlined.begin(), outlined.end()), 3.0f);
}

TEST_F(GlUiPassTest, ManyGlyphsTakeAsFewCallsAsOneAndTheAtlasGoesUpOnlyWhenItChanged) {
    UiNode button = Panel("play", At({0.5f, 0.5f}, {0, 0}, {600, 300}));
    button.image = UiImage{ImageShape::Rounded, buttonColor, 40.0f};
    Add(button);
    UiNode line = Panel("line", Stretched());
    line.label = UiLabel{"a", FontRole::Label, 24.0f};
    const UiId lineId = Add(line);
    Draw();
    const size_t oneGlyph = pass->DrawCalls();
    EXPECT_EQ(oneGlyph, 1u);
    EXPECT_EQ(pass->AtlasUploads(), 1u);
    Draw();
    EXPECT_EQ(pass->AtlasUploads(), 1u);

    std::string many;
    for (int row = 0; row < 10; ++row) {
        many += "abcdefghijklmnopqrst\n"; // 200 glyphs, new ones among them
    }
    screen.Tree()[lineId].label->text = many;
    Draw();
    EXPECT_GE(quads.Quads().size(), 201u);
    EXPECT_EQ(pass->DrawCalls(), oneGlyph);
    EXPECT_EQ(pass->AtlasUploads(), 2u);
}

} // namespace
} // namespace Engine
