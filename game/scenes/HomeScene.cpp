#include "game/scenes/HomeScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/AppObjects.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/PlayerAssembly.h"
#include "game/scenes/Scenes.h"
#include "game/screens/HomeManager.h"

#include <memory>
#include <string>

namespace Velmora {
namespace {

// The coloured top lies just above the slab and covers its flat part, inside the bevel.
constexpr float topLift = 0.01f;
constexpr float topShare = 0.94f;

// A piece: a slab with its coloured top, which carries the collider the ball touches. The
// collider reaches from the slab's bottom to as far above its top, so that a ball resting
// on the piece is well inside it.
void AddPiece(Engine::GameObject& holder, int32_t index, const std::shared_ptr<const Engine::Mesh>& slab,
              const std::shared_ptr<Engine::Material>& slabMaterial, const Engine::Vector3& size) {
    Engine::GameObject& piece = holder.CreateChild("WallPiece");
    piece.SetLocalPosition({0.0f, 0.0f, static_cast<float>(index) * HomeManager::PieceSpacing});
    piece.AddComponent<Engine::MeshRenderer>(slab, slabMaterial);
    // Turned to lie flat: the sprite's plane is its object's x-y plane.
    Engine::GameObject& top = piece.CreateChild("Wall");
    top.SetLocalPosition({0.0f, topLift, 0.0f});
    top.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    top.AddComponent<Engine::SpriteRenderer>(Engine::Vector2(size.x, size.z) * topShare,
                                             Engine::Colors::White);
    top.AddComponent<Engine::BoxCollider>(Engine::Vector3(size.x, size.z, 2.0f * size.y));
}

} // namespace

void BuildHomeScene(Engine::Scene& scene, const GameContent& content, const SceneOptions& options) {
    const HomeSceneData& data = content.Home();
    const GameContent::Meshes& meshes = content.GetMeshes();
    const GameContent::Materials& materials = content.GetMaterials();

    AddAppObjects(scene, content, options);
    AddMainCamera(scene, data.cameraPosition, data.cameraPitch, data.cameraFieldOfView);

    auto background = std::make_shared<Engine::Material>(*content.BackgroundMaterial());
    background->SetColor("_TopColor", data.backgroundTopColor);
    background->SetColor("_BottomColor", data.backgroundBottomColor);
    scene.CreateObject("Background").AddComponent<Engine::MeshRenderer>(meshes.cube, background);

    Engine::GameObject& holder = scene.CreateObject("Platform");
    auto slabMaterial =
        std::make_shared<Engine::Material>(std::string(Engine::Shaders::Lit), data.pieceColor);
    for (int32_t i = 0; i < data.pieceCount; ++i) {
        AddPiece(holder, i, meshes.homePiece, slabMaterial, data.pieceSize);
    }

    // The player's ball as the game draws it, rolling in place on the pieces.
    Engine::GameObject& character = scene.CreateObject("Character");
    character.SetPosition(data.ballPosition);
    Engine::MeshRenderer& ball =
        AddBallMesh(character, meshes.smoothSphere, std::make_shared<Engine::Material>(*materials.player),
                    {meshes.disc, materials.shadow});
    ball.Object().SetLocalScale(Engine::Vector3(data.ballSize));
    ball.Object().SetLocalPosition({0.0f, data.ballSize * 0.5f, 0.0f});

    HomeManager::Settings settings;
    settings.wallColors = data.wallColors;
    settings.platformTrans = Engine::Ref<Engine::GameObject>(holder);
    settings.characterMeshRenderer = Engine::Ref<Engine::MeshRenderer>(ball);
    settings.homeFile = content.Files().home.string();
    scene.CreateObject("HomeManager").AddComponent<HomeManager>(std::move(settings));
}

} // namespace Velmora
