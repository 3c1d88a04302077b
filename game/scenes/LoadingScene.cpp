#include "game/scenes/LoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/levelplay/LevelConfiguration.h"
#include "game/scenes/AppObjects.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"
#include "game/screens/LoadingManager.h"

#include <algorithm>
#include <memory>

namespace Velmora {
namespace {

// The backdrop in the gradient of level 1, so the loading screen sits on the colours the game
// opens with; the content's plain gradient when no record serves it.
void AddBackdrop(Engine::Scene& scene, const GameContent& content) {
    scene.CreateObject("Main Camera").AddComponent<Engine::Camera>().SetMain(true);
    auto backdrop = std::make_shared<Engine::Material>(*content.BackgroundMaterial());
    const std::vector<LevelConfiguration>& levels = content.Levels().levels;
    const auto first =
        std::find_if(levels.begin(), levels.end(), [](const LevelConfiguration& c) { return Serves(c, 1); });
    if (first != levels.end()) {
        backdrop->SetColor("_TopColor", first->BackgroundTopColor());
        backdrop->SetColor("_BottomColor", first->BackgroundBottomColor());
    }
    scene.CreateObject("Background").AddComponent<Engine::MeshRenderer>(content.GetMeshes().cube, backdrop);
}

} // namespace

void BuildLoadingScene(Engine::Scene& scene, const GameContent& content, const SceneOptions& options) {
    AddAppObjects(scene, content, options);
    AddBackdrop(scene, content);
    scene.CreateObject("LoadingManager").AddComponent<LoadingManager>();
}

} // namespace Velmora
