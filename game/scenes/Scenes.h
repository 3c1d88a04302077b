#pragma once

#include "engine/math/Math.h"
#include "game/scenes/AppObjects.h"
#include "game/services/DeploymentSettings.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
class SceneManager;
class Scene;
} // namespace Engine

namespace Velmora {

class GameContent;

// The designer's view of one tile template: which one, and where the point tool's row starts
// and ends (its guides).
struct DesignView {
    std::string platformID;
    Engine::Vector3 startPosition{0.0f};
    Engine::Vector3 endPosition{0.0f};
};

// What the command line can change about the scenes.
struct SceneOptions {
    // The designer's "play level N": overrides the stored level and the scene's own value.
    std::optional<int32_t> testingLevel{};
    // What the app-wide services are set up with; braced, so that options naming only the
    // test level leave it at its defaults.
    DeploymentSettings deployment{};
    // The ad networks the host made; none by default.
    AdNetworks adNetworks{};
    // With a design view the "Design" scene is registered too.
    std::optional<DesignView> design{};
    // Where the share service keeps its screenshot (the user's cache folder in a real run).
    std::filesystem::path cacheFolder{};
    // Whether a level waits for its music where it first plays it (headless runs, whose event
    // logs must not depend on the machine's speed) or starts it once it is ready.
    bool waitForMusic = true;
};

// The level the "Ingame" scene plays instead of the stored one: the command line's, else the
// scene's own; 0 for none.
int32_t TestingLevel(const GameContent& content, const SceneOptions& options);

// Registers the game's scenes, each assembled from the content on every load. The content
// must outlive the scene manager.
void RegisterScenes(Engine::SceneManager& scenes, const GameContent& content, const SceneOptions& options);

// The "Ingame" scene: the app-wide services and screens (kept only the first time), the
// player, the pools, the finish platform with its confetti, and the game flow controller.
void BuildIngameScene(Engine::Scene& scene, const GameContent& content, const SceneOptions& options);

} // namespace Velmora
