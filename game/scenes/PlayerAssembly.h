#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/player/PlayerController.h"
#include "game/scenes/IngameSceneData.h"

#include <memory>

namespace Velmora {

// The player's ball as the "Ingame" scene has it: a "Player" object at the start, its
// visible "Mesh" child on the player layer with a sphere collider, the "Explosion" effect
// with its "Debris", and the controller watching the obstacle, first-wall, brick and
// finish-line layers.
PlayerController& AddPlayer(Engine::Scene& scene, const Engine::Vector3& start,
                            std::shared_ptr<const Engine::Mesh> ballMesh,
                            std::shared_ptr<Engine::Material> ballMaterial);

// The main camera behind and above the ball's start, looking down the track (without its
// follow, which the scene adds).
Engine::GameObject& AddMainCamera(Engine::Scene& scene, const IngameSceneData& data);

} // namespace Velmora
