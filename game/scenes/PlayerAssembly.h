#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/PlayerController.h"
#include "game/scenes/IngameSceneData.h"

#include <memory>

namespace Velmora {

// A ball's blob shadow; no shadow without a mesh.
struct BallShadow {
    std::shared_ptr<const Engine::Mesh> mesh;
    std::shared_ptr<Engine::Material> material;
};

// The visible ball under `root` as a "Mesh" child resting on the track, with its "Shadow"
// child under it.
Engine::MeshRenderer& AddBallMesh(Engine::GameObject& root, std::shared_ptr<const Engine::Mesh> ballMesh,
                                  std::shared_ptr<Engine::Material> ballMaterial, const BallShadow& shadow);

struct PlayerLooks {
    std::shared_ptr<const Engine::Mesh> ballMesh;
    std::shared_ptr<Engine::Material> ballMaterial;
    BallShadow shadow;
    Engine::ParticleSettings explosion;
    Engine::ParticleSettings explosionDebris;
};

// The player's ball as the "Ingame" scene has it: a "Player" object at the start, its
// visible "Mesh" child on the player layer with a sphere collider, the "Explosion" effect
// with its "Debris", and the controller watching the obstacle, first-wall, brick and
// finish-line layers.
PlayerController& AddPlayer(Engine::Scene& scene, const Engine::Vector3& start, PlayerLooks looks);

// The main camera behind and above the ball's start, looking down the track, with its follow.
Engine::GameObject& AddMainCamera(Engine::Scene& scene, const IngameSceneData& data);
// The main camera at a place, tilted down by pitch degrees, with a vertical field of view.
Engine::GameObject& AddMainCamera(Engine::Scene& scene, const Engine::Vector3& position, float pitch,
                                  float fieldOfView);

} // namespace Velmora
