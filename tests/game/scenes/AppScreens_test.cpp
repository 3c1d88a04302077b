// The screens the app-wide objects bring: the first scene's manager makes the six screens of the
// game's content under its one child, and keeps them through the next level; the level hands the
// HUD its finish distance; the screens name the level the scenes play.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/screens/ViewManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/support/ShippedGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> ChildNames(const Engine::GameObject& object) {
    std::vector<std::string> names;
    for (const auto& child : object.Children()) {
        names.push_back(child->Name());
    }
    return names;
}

size_t ViewManagerObjects(const Engine::Scene& scene) {
    size_t count = 0;
    for (const auto& root : scene.RootObjects()) {
        count += root->GetComponent<ViewManager>() != nullptr ? 1 : 0;
    }
    return count;
}

const std::string& LevelLabel(BaseViewController& screen) {
    Engine::UiTree& tree = screen.Object().GetComponent<Engine::Canvas>()->Screen().Tree();
    return tree[tree.Find("currentLevelText")].label.value().text;
}

class AppScreensTest : public ShippedGameTest {};

// A designer's test level is played again whatever is stored, so it is the level every screen
// names, at the end of the run as on the title screen.
TEST_F(AppScreensTest, TheScreensNameTheTestLevelTheScenesPlay) {
    prefs.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 2);
    StartLevel(6);
    ViewManager& views = *ViewManager::Instance();
    views.OnShowView(ViewType::ENDGAME_VIEW);
    EXPECT_EQ(LevelLabel(*views.EndGameViewController()), "Level: 6");
    views.OnShowView(ViewType::HOME_VIEW);
    EXPECT_EQ(LevelLabel(*views.HomeViewController()), "LEVEL: 6");
}

TEST_F(AppScreensTest, TheFirstManagerMakesTheSixScreensUnderItsOneChildAndKeepsThem) {
    StartLevel(1);
    ViewManager* views = ViewManager::Instance();
    ASSERT_NE(views, nullptr);
    EXPECT_THAT(ChildNames(views->Object()),
                ElementsAre("EventSystem", "HomeView", "LeaderboardView", "LoadingView", "IngameView",
                            "ReviveView", "EndGameView"));
    for (size_t i = 1; i < views->Object().ChildCount(); ++i) {
        EXPECT_NE(views->Object().Child(i).GetComponent<Engine::Canvas>(), nullptr)
            << views->Object().Child(i).Name();
    }
    IngameViewController* hud = views->IngameViewController();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(&hud->Object(), &views->Object().Child(4));
    ASSERT_TRUE(StepUntil([&] { return hud->FinishZUpdates() == 1; }, 1.0));
    EXPECT_GT(hud->FinishZPosition(), 0.0f);

    // The next level's scene brings a manager of its own, which goes at once.
    runtime.Scenes().LoadScene("Ingame");
    runtime.Step(FrameSeconds);
    EXPECT_EQ(ViewManager::Instance(), views);
    EXPECT_EQ(ViewManagerObjects(runtime.Scenes().Active()), 0u);
    EXPECT_EQ(views->Object().ChildCount(), 7u);
    EXPECT_TRUE(StepUntil([&] { return hud->FinishZUpdates() == 2; }, 1.0))
        << "the same HUD, handed the new level";
}

} // namespace
} // namespace Velmora::Testing
