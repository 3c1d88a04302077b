#pragma once

#include "game/services/DeploymentSettings.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine {
class SceneManager;
class Scene;
} // namespace Engine

namespace Velmora {

class GameContent;

// What the command line can change about the scenes.
struct SceneOptions {
    // The designer's "play level N": overrides the stored level and the scene's own value.
    std::optional<int32_t> testingLevel;
    // What the app-wide services are set up with; braced, so that options naming only the
    // test level leave it at its defaults.
    DeploymentSettings deployment{};
    // Where the share service keeps its screenshot (the user's cache folder in a real run).
    std::filesystem::path cacheFolder{};
};

// Registers the game's scenes, each assembled from the content on every load. The content
// must outlive the scene manager.
void RegisterScenes(Engine::SceneManager& scenes, const GameContent& content, const SceneOptions& options);

// The "Ingame" scene: the app-wide services and screens (kept only the first time), the
// player, the pools, the finish platform with its confetti, and the game flow controller.
void BuildIngameScene(Engine::Scene& scene, const GameContent& content, const SceneOptions& options);

} // namespace Velmora
