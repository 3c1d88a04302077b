// The game's own "Loading" scene: the app-wide objects, a camera over the backdrop in level 1's
// colours, and the loading manager that takes the game on to the target scene.
#include "game/scenes/LoadingScene.h"

#include "game/scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/levelplay/LevelConfiguration.h"
#include "game/screens/LoadingManager.h"
#include "game/services/ServicesManager.h"
#include "tests/support/ShippedGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace Velmora::Testing {
namespace {

using ::testing::SizeIs;

class LoadingSceneTest : public ShippedGameTest {
protected:
    // Both names are registered before a test loads either. The target is an empty scene, so
    // arriving there depends on nothing but the loading manager's hand-over.
    LoadingSceneTest() {
        runtime.Scenes().Register(
            "Loading", [](Engine::Scene& scene) { BuildLoadingScene(scene, Content(), SceneOptions{}); });
        runtime.Scenes().Register("Target", [](Engine::Scene&) {});
    }
    const std::string& ActiveScene() { return runtime.Scenes().Active().Name(); }
};

TEST_F(LoadingSceneTest, ShowsTheBackdropOfLevelOneAndLoadsTheTarget) {
    // Set before the scene loads, so the name is already in place whenever the manager built with
    // that scene reads it.
    LoadingManager::SetTargetScene("Target");
    runtime.Scenes().LoadScene("Loading");
    ASSERT_NE(ServicesManager::Instance(), nullptr);
    ASSERT_NE(Engine::Camera::Main(), nullptr);
    const Engine::GameObject* background = nullptr;
    for (const auto& root : runtime.Scenes().Active().RootObjects()) {
        if (root->Name() == "Background") {
            background = root.get();
        }
    }
    ASSERT_NE(background, nullptr);
    const Engine::Material& backdrop = *background->GetComponent<Engine::MeshRenderer>()->GetMaterial();
    const LevelConfiguration& levelOne = Content().Levels().levels.front();
    // The colours below are taken from the front record, so this first makes sure that record is
    // the one serving level 1.
    ASSERT_TRUE(Serves(levelOne, 1)) << "the shipped records open with level 1";
    EXPECT_EQ(backdrop.Shader(), "Gradient");
    EXPECT_EQ(backdrop.GetColor("_TopColor"), levelOne.BackgroundTopColor());
    EXPECT_EQ(backdrop.GetColor("_BottomColor"), levelOne.BackgroundBottomColor());
    // Compares addresses, not colours: the scene has to tint a material of its own, because
    // tinting the shared one would change it for every other user of the content.
    EXPECT_NE(&backdrop, Content().BackgroundMaterial().get()) << "the content's gradient is left as it is";

    // Stepping comes after the backdrop checks because background points into the Loading scene,
    // which is replaced here.
    EXPECT_TRUE(StepUntil([this] { return ActiveScene() == "Target"; }, 2.0));
    EXPECT_THAT(Events("loading"), SizeIs(48));
}

} // namespace
} // namespace Velmora::Testing
