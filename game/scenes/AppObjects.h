#pragma once

namespace Engine {
class Scene;
}

namespace Velmora {

class GameContent;

// The app-wide objects every scene brings along: the service registry with its services and
// the screen switcher with its screens. Only the first scene's are kept; a later scene's copies
// destroy themselves when they wake.
void AddAppObjects(Engine::Scene& scene, const GameContent& content);

} // namespace Velmora
