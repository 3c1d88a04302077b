// The shipped screens' texts read whatever lies behind them: the texts drawn over the moving
// world carry an outline that stands 3:1 apart from them even over white, and every rank
// colour of the leaderboard stands 3:1 apart from the outline it is drawn with on its row;
// the HUD's level numbers, however long, stay inside their circles.
#include "engine/ui/ColorContrast.h"
#include "engine/ui/FreeTypeFont.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiLayoutFile.h"
#include "engine/ui/UiScreen.h"
#include "game/screens/LeaderboardItemController.h"
#include "tests/engine/ui/FakeFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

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

// The HUD's level circles take any level, the last ones too: drawn with the game's fonts,
// every glyph of the two numbers lies inside its circle.
TEST(ScreenLegibilityTest, TheHudsLevelNumbersShrinkIntoTheirCircles) {
    Engine::UiScreen screen;
    screen.Tree() = Engine::LoadUiLayoutFile(shipped).screens.at("IngameView");
    Engine::UiTree& tree = screen.Tree();
    Engine::GlyphCache glyphs(Engine::OpenSystemFonts());
    Engine::UiDrawList quads;
    for (const auto& [current, next] :
         {std::pair{"7", "8"}, std::pair{"123456", "123457"}, std::pair{"2147483646", "2147483647"}}) {
        tree[tree.Find("currentLevelText")].label->text = current;
        tree[tree.Find("nextLevelText")].label->text = next;
        screen.LayOut({1080.0f, 1920.0f});
        quads.Clear();
        Engine::AddScreenQuads(screen, glyphs, quads);
        for (const char* circle : {"currentLevelText", "nextLevelText"}) {
            SCOPED_TRACE(std::string(circle) + " " + tree[tree.Find(circle)].label->text);
            const Engine::Rect2 rect = screen.Layout()[tree.Find(circle)].placement.ScreenRect();
            const Engine::Vector2 centre = (rect.min + rect.max) * 0.5f;
            const float radius = std::min(rect.Width(), rect.Height()) * 0.5f;
            int inside = 0;
            for (const Engine::UiQuad& quad : quads.Quads()) {
                if (quad.shape != Engine::QuadShape::Glyph ||
                    glm::distance(quad.rect.min, centre) > radius * 2.0f) {
                    continue;
                }
                ++inside;
                for (const Engine::Vector2 corner :
                     {quad.rect.min, quad.rect.max, Engine::Vector2{quad.rect.min.x, quad.rect.max.y},
                      Engine::Vector2{quad.rect.max.x, quad.rect.min.y}}) {
                    EXPECT_LE(glm::distance(corner, centre), radius);
                }
            }
            EXPECT_GE(inside, 1);
        }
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
