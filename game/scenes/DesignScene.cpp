/*
 * Builds a viewing scene around one tile template, picked by its platformID. The template is
 * looked up first, then the camera, background and ball pool are made, and a copy of the tile is
 * placed under a holder object. The holder's DesignTileView waits until Start to hand the tile its
 * ball materials, since filling the points needs the pool. Materials that get recoloured are
 * copied first, because the content's own are shared with the other users of that content.
 */
#include "game/scenes/DesignScene.h"

#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshNames.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderNames.h"
#include "game/levelplay/PlatformController.h"
#include "game/levelplay/PoolManager.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/OrbitCamera.h"
#include "game/scenes/PlayerAssembly.h"

#include <memory>
#include <string>

namespace Velmora {
namespace {

// The guides' colour: clear against the track, the balls and the background alike.
constexpr Engine::Color GuideColor{1.0f, 0.85f, 0.1f, 1.0f};

// Fills the tile's points with balls once the pool is awake, as the level builder does.
class DesignTileView : public Engine::Behaviour<DesignTileView> {
public:
    DesignTileView() = default;
    DesignTileView(Engine::Ref<PlatformController> shownTile, MaterialParamsConfiguration looks)
        : tile(std::move(shownTile)), materials(std::move(looks)) {}

protected:
    void Start() override {
        // A view made by the default constructor has no tile, and then nothing is set up.
        if (PlatformController* shown = tile.Get()) {
            shown->OnSetup(materials);
        }
    }

private:
    Engine::Ref<PlatformController> tile;
    // Keeps the two recoloured materials alive between the end of BuildDesignScene, where they
    // were local, and Start.
    MaterialParamsConfiguration materials;
};

// Returns the first match in group order, so of two tiles with the same platformID the later one
// cannot be reached here. The pointer belongs to the content and must not outlive it.
const Engine::Template* FindTileTemplate(const GameContent& content, std::string_view platformID) {
    for (const GameContent::TileGroup& group : content.TileGroups()) {
        for (const auto& tile : group.templates) {
            // The id is compared with the root object's name, which works because GameContent
            // names each tile's template after its platformID; naming the root otherwise would
            // break this search.
            if (tile->Root().Name() == platformID) {
                return tile.get();
            }
        }
    }
    return nullptr;
}

// Each guide gets a mesh and an unlit material of its own. The mesh name also names the object, so
// a WireCube mesh and a WireSphere mesh give two distinct guide objects.
void AddGuide(Engine::Scene& scene, std::string_view meshName, const Engine::Vector3& position) {
    auto mesh = std::make_shared<const Engine::Mesh>(std::string(meshName),
                                                     Engine::Bounds{Engine::Vec3::Zero, Engine::Vec3::One});
    auto material = std::make_shared<Engine::Material>(std::string(Engine::Shaders::Unlit), GuideColor);
    Engine::GameObject& guide = scene.CreateObject(std::string(meshName) + "Guide");
    guide.SetPosition(position);
    guide.AddComponent<Engine::MeshRenderer>(std::move(mesh), std::move(material));
}

} // namespace

// Uses the same search as BuildDesignScene, so an id accepted here will not fail that function's
// template check on the same content.
bool HasTileTemplate(const GameContent& content, std::string_view platformID) {
    return FindTileTemplate(content, platformID) != nullptr;
}

void BuildDesignScene(Engine::Scene& scene, const GameContent& content, const SceneOptions& options) {
    // The design options are required: value() throws std::bad_optional_access when they are
    // absent.
    const DesignView& design = options.design.value();
    // Done before the first object is created, so that an unknown id throws while the scene is
    // still untouched.
    const Engine::Template* tileTemplate = FindTileTemplate(content, design.platformID);
    if (tileTemplate == nullptr) {
        throw Engine::ContentError(content.Files().tiles.string(), "",
                                   "no tile template has the platformID \"" + design.platformID + "\"");
    }
    const GameContent::Meshes& meshes = content.GetMeshes();
    const GameContent::Materials& materials = content.GetMaterials();
    // Lends its colours to the background and the balls. front() needs at least one level in the
    // content.
    const LevelConfiguration& firstLevel = content.Levels().levels.front();

    Engine::GameObject& camera =
        AddMainCamera(scene, Engine::Vec3::Zero, 0.0f, content.Ingame().cameraFieldOfView);
    camera.AddComponent<OrbitCamera>(OrbitCamera::Settings{Engine::Vec3::Zero, 25.0f, 16.0f, 10.0f, 30.0f});

    // The background's colours are set on a copy; writing to the content's material would carry
    // the first level's gradient into other scenes that use it.
    auto background = std::make_shared<Engine::Material>(*content.BackgroundMaterial());
    background->SetColor("_TopColor", firstLevel.BackgroundTopColor());
    background->SetColor("_BottomColor", firstLevel.BackgroundBottomColor());
    scene.CreateObject("Background").AddComponent<Engine::MeshRenderer>(meshes.cube, background);

    // The pool is given the controllers on the template roots, not the objects themselves.
    PoolManager::Templates balls;
    balls.builderBallControllerTemplate = Engine::Ref<BuilderBallController>(
        content.BuilderBallTemplate().GetComponent<BuilderBallController>());
    balls.destroyerBallControllerTemplate = Engine::Ref<DestroyerBallController>(
        content.DestroyerBallTemplate().GetComponent<DestroyerBallController>());
    scene.CreateObject("PoolManager").AddComponent<PoolManager>(std::move(balls));

    // The balls in the first colour group's colours, as a level's first tiles have them.
    MaterialParamsConfiguration looks{std::make_shared<Engine::Material>(*materials.builderBall),
                                      std::make_shared<Engine::Material>(*materials.destroyerBall)};
    // Without colour groups the copies simply keep the base colours of the content's materials.
    if (!firstLevel.ListColorConfiguration().empty()) {
        looks.builderBallMaterial->SetMainColor(
            firstLevel.ListColorConfiguration().front().BuilderBallColor());
        looks.destroyerBallMaterial->SetMainColor(
            firstLevel.ListColorConfiguration().front().DestroyerBallColor());
    }
    // The view goes on a holder above the tile, so the copied tile keeps exactly the components
    // its template gave it.
    Engine::GameObject& holder = scene.CreateObject("DesignTile");
    Engine::GameObject& tile = scene.GetRuntime().Instantiate(tileTemplate->Root(), &holder);
    holder.AddComponent<DesignTileView>(
        Engine::Ref<PlatformController>(tile.GetComponent<PlatformController>()), std::move(looks));

    AddGuide(scene, Engine::Meshes::WireCube, design.startPosition);
    AddGuide(scene, Engine::Meshes::WireSphere, design.endPosition);
}

} // namespace Velmora
