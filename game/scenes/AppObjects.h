#pragma once

#include "game/services/AdNetworks.h"

namespace Engine {
class Scene;
}

namespace Velmora {

class GameContent;
struct SceneOptions;

// The app-wide objects every scene brings along: the service registry with its services and
// the screen switcher with its screens. Only the first scene's are kept; a later scene's copies
// destroy themselves when they wake. The services are set up with the deployment's settings and
// the run's folders.
void AddAppObjects(Engine::Scene& scene, const GameContent& content, const SceneOptions& options);

} // namespace Velmora
