// The shipped screens' texts read whatever lies behind them: the texts drawn over the moving
// world carry an outline that stands 3:1 apart from them even over white, and every rank
// colour of the leaderboard stands 3:1 apart from the outline it is drawn with on its row.
#include "engine/ui/ColorContrast.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiLayoutFile.h"
#include "engine/ui/UiScreen.h"
#include "game/screens/LeaderboardItemController.h"
#include "tests/engine/ui/FakeFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Velmora::Testing {
namespace {

constexpr float Readable = 3.0f;

const std::filesystem::path shipped = std::filesystem::path(VELMORA_CONTENT_DIR) / "screens.json";

// The screens that show over the level or the title's backdrop, with nothing opaque behind
// their texts.
TEST(ScreenLegibilityTest, TextsOverTheWorldKeepAnOutlineThatReadsEvenOverWhite) {
    const Engine::UiLayoutFile file = Engine::LoadUiLayoutFile(shipped);
    for (const char* screen : {"HomeView", "IngameView", "EndGameView"}) {
        const Engine::UiTree& tree = file.screens.at(screen);
        for (Engine::UiId id = 0; id < tree.Size(); ++id) {
            const std::optional<Engine::UiLabel>& label = tree[id].label;
            // A translucent text is a drop shadow of another.
            if (!label || label->color.a < 1.0f) {
                continue;
            }
            SCOPED_TRACE(std::string(screen) + " " + tree[id].name);
            ASSERT_TRUE(label->shadow);
            EXPECT_GT(label->shadow->outline, 0.0f) << "all the way round";
            const Engine::Color outline = Engine::Over(label->shadow->color, Engine::Colors::White);
            EXPECT_GE(Engine::ContrastRatio(label->color, outline), Readable);
        }
    }
}

// The level circles of the HUD take any level, the last one too.
TEST(ScreenLegibilityTest, TheHudsLevelNumbersShrinkIntoTheirCircles) {
    const Engine::UiLayoutFile file = Engine::LoadUiLayoutFile(shipped);
    const Engine::UiTree& tree = file.screens.at("IngameView");
    for (const char* circle : {"currentLevelText", "nextLevelText"}) {
        const Engine::UiNode& node = tree[tree.Find(circle)];
        ASSERT_TRUE(node.label) << circle;
        EXPECT_TRUE(node.label->shrinkToFit) << circle;
        // Inside the circle: the padded box's corners lie within its radius.
        const Engine::Vector2 half = node.rect.size * 0.5f - node.label->padding;
        EXPECT_LE(glm::length(half), std::min(node.rect.size.x, node.rect.size.y) * 0.5f) << circle;
    }
}

Engine::FontSet FakeFonts() {
    Engine::FontSet fonts;
    fonts.Set(Engine::FontRole::Label, std::make_unique<Engine::Testing::FakeFont>());
    fonts.Set(Engine::FontRole::Display, std::make_unique<Engine::Testing::FakeFont>());
    fonts.Set(Engine::FontRole::Icon, std::make_unique<Engine::Testing::FakeFont>());
    return fonts;
}

// The board's row template filled for ranks 1 to 6 (the five rank colours and the template's
// own), drawn: each copy of the text under it, over the row on its panel, against the text.
TEST(ScreenLegibilityTest, EveryRankColourReadsAgainstItsRowsOutline) {
    Engine::UiScreen screen;
    screen.Tree() = Engine::LoadUiLayoutFile(shipped).screens.at("LeaderboardView");
    Engine::UiTree& tree = screen.Tree();
    const Engine::UiId panel = tree.Find("leaderboardPanelTrans");
    const Engine::UiId row = tree.Find("leaderboardItemControllerTemplate");
    tree[panel].visible = true;
    const Engine::Color behind = Engine::Over(tree[row].image->tint, tree[panel].image->tint);
    LeaderboardItemController item(tree, row);
    item.SetActive(true);
    Engine::GlyphCache glyphs(FakeFonts());
    Engine::UiDrawList quads;
    for (int rank = 1; rank <= 6; ++rank) {
        LeaderboardData data;
        data.SetUsername("Alice");
        data.SetLevel(42);
        item.OnSetup(rank, data);
        const Engine::Color text = tree[tree.FindIn(row, "usernameText")].label->color;
        screen.LayOut({1080.0f, 1920.0f});
        quads.Clear();
        Engine::AddScreenQuads(screen, glyphs, quads);
        const Engine::Rect2 rowRect = screen.Layout()[row].placement.ScreenRect();
        int outlines = 0;
        for (const Engine::UiQuad& quad : quads.Quads()) {
            const Engine::Rect2 inRow = quad.rect.Intersect(rowRect);
            if (quad.shape != Engine::QuadShape::Glyph || inRow.Width() <= 0.0f || inRow.Height() <= 0.0f ||
                quad.color == text) {
                continue;
            }
            ++outlines;
            EXPECT_GE(Engine::ContrastRatio(text, Engine::Over(quad.color, behind)), Readable)
                << "rank " << rank;
        }
        EXPECT_GE(outlines, 8) << "rank " << rank;
    }
}

} // namespace
} // namespace Velmora::Testing
