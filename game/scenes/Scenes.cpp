/*
 * Turns the loaded content into playable scenes. RegisterScenes gives the scene manager a builder
 * for each scene name, and the "Ingame" builder here puts its scene together from the content's
 * meshes, materials, templates and values. It makes the player, effects, finish, background and
 * pools first, then gathers references to the finish, confetti and background into the settings of
 * the IngameManager, which comes last. Materials that the scene recolours for itself are copied,
 * while meshes and templates stay shared with the content.
 */
#include "game/scenes/Scenes.h"

#include "engine/content/ContentBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/Layers.h"
#include "game/levelplay/IngameManager.h"
#include "game/levelplay/PoolManager.h"
#include "game/player/EffectManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/AppObjects.h"
#include "game/scenes/DesignScene.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/PlayerAssembly.h"

namespace Velmora {
namespace {

// The component must sit on the template's root object, as that is the only object asked for it.
// The result refers to the template itself, which stays with the content.
template <class T>
Engine::Ref<T> ComponentOf(Engine::GameObject& templateRoot) {
    return Engine::Ref<T>(templateRoot.GetComponent<T>());
}

} // namespace

int32_t TestingLevel(const GameContent& content, const SceneOptions& options) {
    // Any value given in the options wins, even 0, so a 0 there switches off a testing level set
    // in the scene's own data.
    return options.testingLevel.value_or(content.Ingame().testingLevel);
}

void BuildIngameScene(Engine::Scene& scene, const GameContent& content, const SceneOptions& options) {
    const IngameSceneData& data = content.Ingame();
    const GameContent::Meshes& meshes = content.GetMeshes();
    const GameContent::Materials& materials = content.GetMaterials();

    AddAppObjects(scene, content, options);

    PlayerLooks player;
    player.ballMesh = meshes.smoothSphere;
    // A copy, so that changing the ball's look during play does not alter the content's material,
    // from which the next load starts again.
    player.ballMaterial = std::make_shared<Engine::Material>(*materials.player);
    player.shadow = {meshes.disc, materials.shadow};
    player.explosion = content.Effects().explosion;
    player.explosionDebris = content.Effects().explosionDebris;
    PlayerController& controller = AddPlayer(scene, data.playerStart, std::move(player));
    controller.SetKeySteering(data.keySteering);
    controller.SetVibration(data.vibration);
    AddMainCamera(scene, data);

    EffectManager::Templates effects;
    effects.scaleDownEffectControllerTemplate =
        ComponentOf<ScaleDownEffectController>(content.ScaleDownEffectTemplate());
    effects.scaleUpEffectControllerTemplate =
        ComponentOf<ScaleUpEffectController>(content.ScaleUpEffectTemplate());
    scene.CreateObject("EffectManager").AddComponent<EffectManager>(effects);

    Engine::GameObject& finish = scene.CreateObject("FinishPlatform");
    finish.SetLayer(Layers::Track);
    finish.AddComponent<Engine::MeshRenderer>(meshes.finishPlatform, materials.finish);
    // The collider takes both size and centre from the mesh's bounds, so it fits the platform even
    // where the mesh is not centred on its origin.
    const Engine::Bounds& surface = meshes.finishPlatform->LocalBounds();
    finish.AddComponent<Engine::BoxCollider>(surface.size, surface.center);
    // The finish line from the platform's near edge over the whole platform: crossed only once
    // the ball has left the last wall's slot, too deep for a fast ball to pass it between two
    // long frames, and the ball's roll-out comes to rest before its far end.
    Engine::GameObject& finishLine = finish.CreateChild("FinishLine");
    finishLine.SetLayer(Layers::FinishLine);
    // The trigger is 2 high and centred at y 1, so it reaches from y 0 to y 2 over the platform's
    // origin, with the same width and length as the surface below it.
    finishLine.SetLocalPosition({0.0f, 1.0f, surface.center.z});
    finishLine.AddComponent<Engine::BoxCollider>(Engine::Vector3(surface.size.x, 2.0f, surface.size.z))
        .SetIsTrigger(true);

    Engine::GameObject& confetti = scene.CreateObject("Confetti");
    std::vector<Engine::Ref<Engine::ParticleSystem>> confettiEffects;
    Engine::BuildFromContent(content.Files().ingame.string(), "confettiBursts", [&] {
        // A count of 0 or less builds no burst and leaves the list empty.
        for (int32_t i = 0; i < data.confettiBursts; ++i) {
            confettiEffects.emplace_back(
                confetti.CreateChild("ConfettiBurst")
                    .AddComponent<Engine::ParticleSystem>(content.Effects().confetti));
        }
    });

    // This one copy is drawn by the background object and also handed to the IngameManager's
    // settings below, so a colour set through the settings shows on the background. The content's
    // own material keeps its colour for the next load.
    auto background = std::make_shared<Engine::Material>(*content.BackgroundMaterial());
    scene.CreateObject("Background").AddComponent<Engine::MeshRenderer>(meshes.cube, background);

    PoolManager::Templates pieces;
    pieces.builderBallControllerTemplate = ComponentOf<BuilderBallController>(content.BuilderBallTemplate());
    pieces.destroyerBallControllerTemplate =
        ComponentOf<DestroyerBallController>(content.DestroyerBallTemplate());
    pieces.colorPlatformControllerTemplate =
        ComponentOf<ColorPlatformController>(content.ColorPlatformTemplate());
    pieces.wallControllerTemplate = ComponentOf<WallController>(content.WallTemplate());
    // Each group becomes one entry that pairs its difficulty with references to its tile
    // templates, in the content's order. A group without templates still gets an entry, with an
    // empty list.
    for (const GameContent::TileGroup& group : content.TileGroups()) {
        std::vector<Engine::Ref<PlatformController>> tiles;
        for (const auto& tile : group.templates) {
            tiles.push_back(ComponentOf<PlatformController>(tile->Root()));
        }
        pieces.platformTemplateConfigurations.push_back({group.difficulty, std::move(tiles)});
    }
    scene.CreateObject("PoolManager").AddComponent<PoolManager>(std::move(pieces));

    IngameManager::Settings settings;
    settings.testingLevel = TestingLevel(content, options);
    settings.reviveWaitTime = data.reviveWaitTime;
    settings.initialPlatformAmount = data.initialPlatformAmount;
    settings.listLevelConfiguration = content.Levels().levels;
    settings.backgroundMaterial = background;
    // Unlike the player's and the background's, these two are the content's shared materials and
    // not copies, so a change made to them would show on everything else drawn with them and last
    // beyond this scene.
    settings.builderBallMaterial = materials.builderBall;
    settings.destroyerBallMaterial = materials.destroyerBall;
    settings.finishPlatformTrans = Engine::Ref<Engine::GameObject>(finish);
    settings.confettiEffects = std::move(confettiEffects);
    settings.musicTracks = MusicTracks(content.PendingMusic(), options.waitForMusic);
    settings.levelsFile = content.Files().levels.string();
    settings.ingameFile = content.Files().ingame.string();
    // Created after the finish, the confetti and the background, since the settings hold
    // references to them that must be filled before the move.
    scene.CreateObject("IngameManager").AddComponent<IngameManager>(std::move(settings));
}

void RegisterScenes(Engine::SceneManager& scenes, const GameContent& content, const SceneOptions& options) {
    // Each builder keeps its own copy of the options, so the caller's may go once registration is
    // done, but holds the content by reference. Nothing is built here; a builder runs when its
    // scene is loaded.
    scenes.Register("Home",
                    [&content, options](Engine::Scene& scene) { BuildHomeScene(scene, content, options); });
    scenes.Register(
        "Loading", [&content, options](Engine::Scene& scene) { BuildLoadingScene(scene, content, options); });
    scenes.Register("Ingame",
                    [&content, options](Engine::Scene& scene) { BuildIngameScene(scene, content, options); });
    if (options.design) {
        // The copied options still carry the design view when the scene loads, so from here
        // BuildDesignScene is called only with one set.
        scenes.Register("Design", [&content, options](Engine::Scene& scene) {
            BuildDesignScene(scene, content, options);
        });
    }
}

} // namespace Velmora
