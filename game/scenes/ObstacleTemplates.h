#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/levelplay/content/LevelContent.h"

#include <memory>

namespace Velmora {

// What the obstacles are drawn with.
struct ObstacleLooks {
    std::shared_ptr<const Engine::Mesh> cube;     // unit size
    std::shared_ptr<const Engine::Mesh> cylinder; // unit size, upright along y
    std::shared_ptr<const Engine::Mesh> sawBlade; // a toothed cylinder of unit size, upright along y
    std::shared_ptr<Engine::Material> metal;
    std::shared_ptr<Engine::Material> redLine;
};

// Builds an obstacle under a tile template's root, at its local position: its own root with
// the controller, and the moving parts whose colliders sit on the obstacle layer, where the
// player's ball looks for them. Returns the obstacle's root.
Engine::GameObject& BuildObstacle(Engine::GameObject& tileRoot, const ObstacleData& obstacle,
                                  const ObstacleLooks& looks);

} // namespace Velmora
