#pragma once

namespace Engine {
class Scene;
}

namespace Velmora {

class GameContent;
struct SceneOptions;

// The "Loading" scene every change of scene passes through: the app-wide services and screens
// (kept only the first time), a camera over the backdrop in the colours the game opens with,
// and the LoadingManager that shows the loading screen and loads the target scene.
void BuildLoadingScene(Engine::Scene& scene, const GameContent& content, const SceneOptions& options);

} // namespace Velmora
