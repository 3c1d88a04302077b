// The "Home" scene from the shipped content: what home.json must satisfy, and the backdrop
// played headless as the game plays it.
#include "game/scenes/HomeScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameGather.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/HomeSceneData.h"
#include "game/scenes/Scenes.h"
#include "game/screens/HomeManager.h"
#include "game/screens/ViewManager.h"
#include "tests/support/ChangedContent.h"
#include "tests/support/ShippedGame.h"
#include "tools/allocation/AllocationCounter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace Velmora::Testing {
namespace {

using nlohmann::json;

TEST(HomeSceneDataTest, RefusesABackdropThatCannotBePlayed) {
    ExpectLoadsOrRefuses(
        "home.json",
        {
            {{{"wallColors", {{1, 0, 0}}}, {"pieceCount", 1}}, ""},
            {{{"wallColors", json::array()}},
             "home.json: wallColors: the backdrop needs at least one colour"},
            {{{"wallColors", json(101, {1, 0, 0})}},
             "home.json: wallColors: 101 entries are above the bound of 100 wall colours"},
            {{{"pieceCount", 0}}, "home.json: pieceCount: the backdrop needs at least one piece, got 0"},
            {{{"pieceCount", 101}}, "home.json: pieceCount: 101 is above the bound of 100 backdrop pieces"},
            {{{"pieceSize", {10, 0, 18}}}, "home.json: pieceSize: every size must be greater than 0"},
            {{{"pieceSize", {10, 0.4, 18.8}}, {"ballSize", 1.3}},
             "home.json: pieceSize: the pieces lie 20 apart: the gap their length leaves must be wider than "
             "the ball (ballSize)"},
            {{{"pieceSize", {10, 0.4, 18.8}}, {"ballSize", 1.1}}, ""},
            {{{"ballSize", 0}}, "home.json: ballSize: must be greater than 0"},
            {{{"cameraFieldOfView", 180}}, "home.json: cameraFieldOfView: must be between 1 and 179 degrees"},
            {{{"pieceColour", {1, 1, 1}}}, "home.json: pieceColour: unknown field"},
        },
        LoadHomeSceneData);
}

// The "Home" scene built from the shipped content, drawn into a frame's draw list as the
// renderer gathers it.
class HomeSceneTest : public ShippedGameTest {
protected:
    void LoadHome() {
        runtime.Scenes().Register(
            "Home", [](Engine::Scene& scene) { BuildHomeScene(scene, Content(), SceneOptions{}); });
        runtime.Scenes().LoadScene("Home");
        ASSERT_FALSE(runtime.ContentFailure().has_value()) << runtime.ContentFailure()->what();
    }
    Engine::GameObject& Top(const char* name) {
        const auto& roots = runtime.Scenes().Active().RootObjects();
        const auto found =
            std::find_if(roots.begin(), roots.end(), [&](const auto& root) { return root->Name() == name; });
        return **found;
    }
    const HomeManager& Manager() { return *Top("HomeManager").GetComponent<HomeManager>(); }
    Engine::MeshRenderer& Ball() { return *Top("Character").GetComponentInChildren<Engine::MeshRenderer>(); }
    // Where the palette has the colour, or -1.
    static int PaletteIndex(const Engine::Color& color) {
        const auto& palette = Content().Home().wallColors;
        const auto found = std::find(palette.begin(), palette.end(), color);
        return found == palette.end() ? -1 : static_cast<int>(found - palette.begin());
    }
    // The palette colours the main camera sees drawn this frame, one entry per copy.
    std::multiset<int> ColorsInView() {
        const Engine::Camera& camera = *Engine::Camera::Main();
        const Engine::Vector3 eye = camera.Object().Position();
        drawList.Clear();
        drawList.SetView(camera.ProjectionMatrix(Engine::Input::ScreenSize()) * camera.ViewMatrix(), eye,
                         Content().Ingame().fogRange.y);
        gather.Gather(world, drawList);
        drawList.Finish(eye);
        std::multiset<int> seen;
        for (const Engine::DrawInstance& copy : drawList.Instances()) {
            if (const int index = PaletteIndex(copy.color); index >= 0) {
                seen.insert(index);
            }
        }
        return seen;
    }

    Engine::RenderWorld world;
    Engine::BackendSlot<Engine::RenderWorld>::Scope installed = Engine::RenderWorld::Use(world);
    Engine::FrameGather gather;
    Engine::DrawList drawList;
};

TEST_F(HomeSceneTest, ShowsTheHomeScreenAndLaysTheColouredPiecesFlatInView) {
    ASSERT_NO_FATAL_FAILURE(LoadHome());
    runtime.Step(FrameSeconds);
    ASSERT_NE(ViewManager::Instance(), nullptr);
    EXPECT_EQ(ViewManager::Instance()->CurrentView(), ViewType::HOME_VIEW);
    EXPECT_EQ(runtime.GetClock().TargetFrameRate(), 60);

    const HomeSceneData& data = Content().Home();
    const Engine::GameObject& holder = Top("Platform");
    ASSERT_EQ(holder.ChildCount(), static_cast<size_t>(data.pieceCount));
    for (const auto& piece : holder.Children()) {
        const auto* top = piece->GetComponentInChildren<Engine::SpriteRenderer>();
        ASSERT_NE(top, nullptr);
        // Flat on the piece: as long and wide as it nearly, and no height.
        const Engine::Bounds bounds = top->WorldBounds();
        EXPECT_NEAR(bounds.size.y, 0.0f, 1e-4f);
        EXPECT_GT(bounds.size.x, 0.9f * data.pieceSize.x);
        EXPECT_GT(bounds.size.z, 0.9f * data.pieceSize.z);
        EXPECT_GE(PaletteIndex(top->GetColor()), 0);
    }
    // The near pieces (out to the fog's end) are drawn in their colours.
    EXPECT_GE(ColorsInView().size(), 5u);
}

TEST_F(HomeSceneTest, PlaysForHundredsOfFramesWithThePiecesCyclingAndTheBallTakingTheirColours) {
    ASSERT_NO_FATAL_FAILURE(LoadHome());
    const Engine::GameObject& holder = Top("Platform");
    const Engine::GameObject* first = &holder.Child(0);
    int recycled = 0;
    std::set<int> ballColors;
    int rolled = 0;
    float lastRoll = Ball().Object().LocalEulerAngles().x;
    // 400 frames of 1/40 s: the row streams 250 units.
    for (int frame = 0; frame < 400; ++frame) {
        runtime.Step(FrameSeconds);
        if (&holder.Child(0) != first) {
            first = &holder.Child(0);
            ++recycled;
        }
        ASSERT_GT(holder.Child(0).Position().z, HomeManager::RecycleZ) << "frame " << frame;
        if (const int index = PaletteIndex(Ball().GetMaterial()->GetMainColor()); index >= 0) {
            ballColors.insert(index);
        }
        const float roll = Ball().Object().LocalEulerAngles().x;
        rolled += roll != lastRoll ? 1 : 0;
        lastRoll = roll;
    }
    EXPECT_GE(recycled, 12);
    EXPECT_EQ(ballColors.size(), Content().Home().wallColors.size()) << "every colour in turn";
    EXPECT_EQ(rolled, 400) << "the ball rolls every frame";
    EXPECT_NE(Manager().CurrentDetectedWall(), nullptr);
    EXPECT_FALSE(runtime.ContentFailure().has_value());
}

TEST_F(HomeSceneTest, AllocatesNothingOnceItRuns) {
    ASSERT_NO_FATAL_FAILURE(LoadHome());
    // The music is synthesised once on its own thread; the count is the whole process's, so the
    // frames are watched only once that is done.
    Content().MusicClips();
    // Past the first recycles and blends, whose first use sizes what they keep.
    for (int frame = 0; frame < 120; ++frame) {
        runtime.Step(FrameSeconds);
    }
    const uint64_t before = Tools::AllocationCount();
    for (int frame = 0; frame < 120; ++frame) {
        runtime.Step(FrameSeconds);
    }
    EXPECT_EQ(Tools::AllocationCount() - before, 0u);
}

} // namespace
} // namespace Velmora::Testing
