#pragma once

#include "game/scenes/Scenes.h"

namespace Engine {
class Scene;
} // namespace Engine

namespace Velmora {

class GameContent;

// The "Design" scene: one tile template as the game lays it, its balls in their looks and its
// obstacles moving, with the point tool's two guides (a wire cube of size 1 at the row's start,
// a wire sphere of radius 0.5 at its end) and a camera slowly circling it. options.design names
// the template, which must be one of the content's.
void BuildDesignScene(Engine::Scene& scene, const GameContent& content, const SceneOptions& options);

// Whether the content has a tile template with this platformID.
bool HasTileTemplate(const GameContent& content, std::string_view platformID);

} // namespace Velmora
