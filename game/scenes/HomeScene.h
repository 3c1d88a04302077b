#pragma once

namespace Engine {
class Scene;
}

namespace Velmora {

class GameContent;
struct SceneOptions;

// The "Home" scene: the app-wide services and screens (kept only the first time), the camera,
// the background, the row of coloured pieces in their holder, the rolling ball and the
// HomeManager that streams the one under the other. Refuses an unplayable backdrop with an
// Engine::ContentError naming home.json.
void BuildHomeScene(Engine::Scene& scene, const GameContent& content, const SceneOptions& options);

} // namespace Velmora
