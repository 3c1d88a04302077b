// The shipped leaderboard layout drawn with the system's fonts in a phone's, a tall phone's and
// a wide window: the longest names a player can type (and longer ones other clients send) stay
// inside their elements, a row's name never reaches its level, and on the wide window the
// ranking keeps a phone's width.
#include "engine/ui/FreeTypeFont.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiLayoutFile.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace Velmora::Testing {
namespace {

const std::filesystem::path shipped = std::filesystem::path(VELMORA_CONTENT_DIR) / "screens.json";

class LeaderboardFitTest : public ::testing::TestWithParam<Engine::Vector2> {
protected:
    static void SetUpTestSuite() { glyphs = std::make_unique<Engine::GlyphCache>(Engine::OpenSystemFonts()); }
    static void TearDownTestSuite() { glyphs.reset(); }

    // The ranking panel with one row.
    LeaderboardFitTest() {
        screen.Tree() = Engine::LoadUiLayoutFile(shipped).screens.at("LeaderboardView");
        Engine::UiTree& tree = screen.Tree();
        tree[tree.Find("leaderboardPanelTrans")].visible = true;
        row = tree.Copy(tree.Find("leaderboardItemControllerTemplate"), tree.Find("contentTrans"));
        tree[row].visible = true;
    }

    // The screen rectangle the label's glyphs cover when it alone on the screen has text.
    Engine::Rect2 Inked(Engine::UiId label, const std::string& text) {
        Engine::UiTree& tree = screen.Tree();
        for (Engine::UiId each = 0; each < tree.Size(); ++each) {
            if (tree[each].label) {
                tree[each].label->text = each == label ? text : "";
            }
        }
        screen.LayOut(GetParam());
        out.Clear();
        Engine::AddScreenQuads(screen, *glyphs, out);
        // Icons are glyphs too: the label's are those on its line, in its colour (its outline
        // copies reach a little past it by design).
        const Engine::Rect2 line = Placed(label);
        const Engine::Color ink = tree[label].label->color;
        Engine::Rect2 inked{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const Engine::UiQuad& quad : out.Quads()) {
            const float middle = (quad.rect.min.y + quad.rect.max.y) * 0.5f;
            if (quad.shape == Engine::QuadShape::Glyph && quad.color == ink && middle > line.min.y &&
                middle < line.max.y) {
                inked.min = {std::min(inked.min.x, quad.rect.min.x), std::min(inked.min.y, quad.rect.min.y)};
                inked.max = {std::max(inked.max.x, quad.rect.max.x), std::max(inked.max.y, quad.rect.max.y)};
            }
        }
        EXPECT_LT(inked.min.x, inked.max.x) << "nothing drawn of " << text;
        return inked;
    }
    Engine::Rect2 Placed(Engine::UiId element) const {
        return screen.Layout()[element].placement.ScreenRect();
    }
    Engine::UiId Name() const { return screen.Tree().FindIn(row, "usernameText"); }
    Engine::UiId Level() const { return screen.Tree().FindIn(row, "levelText"); }

    static inline std::unique_ptr<Engine::GlyphCache> glyphs;
    Engine::UiScreen screen;
    Engine::UiDrawList out;
    Engine::UiId row = Engine::NoUiNode;
};

void ExpectInside(const Engine::Rect2& inner, const Engine::Rect2& outer, const char* what) {
    EXPECT_GE(inner.min.x, outer.min.x - 1.0f) << what;
    EXPECT_LE(inner.max.x, outer.max.x + 1.0f) << what;
}

TEST_P(LeaderboardFitTest, LongNamesStayInTheirElementsAndNeverReachTheLevel) {
    for (const char* name :
         {"WWWWWWWWWWWWWWWW", "Mmmmmmmmmmmmmmmm", "ThisNameIsFarTooLongForTheFieldButSentAnyway"}) {
        SCOPED_TRACE(name);
        const std::string ranked = std::string("#100. ") + name;
        const Engine::Rect2 nameInk = Inked(Name(), ranked);
        ExpectInside(nameInk, Placed(Name()), "the name");
        const Engine::Rect2 levelInk = Inked(Level(), "Level: 99999");
        ExpectInside(levelInk, Placed(Level()), "the level");
        EXPECT_LT(nameInk.max.x, levelInk.min.x) << "the name runs into the level";
        const Engine::UiId own = screen.Tree().Find("localUsernameText");
        ExpectInside(Inked(own, ranked), Placed(screen.Tree().Find("leaderboardPanelTrans")), "the own line");
        ExpectInside(Inked(own, ranked), Placed(own), "the own line");
    }
}

TEST_P(LeaderboardFitTest, TheRankingIsNoWiderThanOnAPhone) {
    screen.LayOut(GetParam());
    const Engine::Rect2 panel = Placed(screen.Tree().Find("leaderboardPanelTrans"));
    const float unitsWide = panel.Width() / screen.Layout()[Engine::UiRoot].placement.scale.x;
    EXPECT_LE(unitsWide, 1000.0f + 0.5f);
    EXPECT_GE(panel.min.x, 0.0f);
    EXPECT_LE(panel.max.x, GetParam().x);
}

INSTANTIATE_TEST_SUITE_P(Windows, LeaderboardFitTest,
                         ::testing::Values(Engine::Vector2{540, 960}, Engine::Vector2{1080, 1920},
                                           Engine::Vector2{1920, 1080}),
                         [](const ::testing::TestParamInfo<Engine::Vector2>& each) {
                             return std::to_string(static_cast<int>(each.param.x)) + "x" +
                                    std::to_string(static_cast<int>(each.param.y));
                         });

} // namespace
} // namespace Velmora::Testing
