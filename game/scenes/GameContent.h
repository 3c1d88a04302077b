#pragma once

#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/levelplay/content/LevelContent.h"
#include "game/scenes/HomeSceneData.h"
#include "game/scenes/IngameSceneData.h"
#include "game/scenes/LookContent.h"
#include "game/scenes/ScreenContent.h"
#include "game/services/GameSounds.h"
#include "game/services/SoundManager.h"

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Velmora {

// The files of a content folder.
struct ContentFiles {
    explicit ContentFiles(const std::filesystem::path& folder)
        : levels(folder / LevelsFileName), tiles(folder / "tiles.json"), ingame(folder / "ingame.json"),
          look(folder / "look.json"), home(folder / "home.json"), screens(folder / "screens.json") {}
    std::filesystem::path levels, tiles, ingame, look, home, screens;
};

// Everything the scenes are assembled from: the authored data, read and checked once at
// start-up, and the piece templates built from it. Lives for the whole run of the app, so
// the templates survive every scene load.
class GameContent {
public:
    // Whether the music is heard: a run without an audio device gets silent tracks of the same
    // names, and no synthesis.
    enum class Music { Synthesised, Silent };

    // Throws Engine::ContentError (naming the file, the record and the field) on bad data, and
    // on a failure while building from it.
    static std::unique_ptr<GameContent> Load(const std::filesystem::path& contentDir,
                                             Music music = Music::Synthesised);
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;
    // Stops the music's synthesis where it is, so that a run's end never waits for it.
    ~GameContent();

    const ContentFiles& Files() const { return files; }

    const LevelContent& Levels() const { return levels; }
    const IngameSceneData& Ingame() const { return ingame; }
    const HomeSceneData& Home() const { return home; }
    // The six screens' templates, their layouts checked against their controllers.
    ScreenTemplates Screens() const { return screens.Templates(); }

    Engine::GameObject& BuilderBallTemplate() const { return builderBall.Root(); }
    Engine::GameObject& DestroyerBallTemplate() const { return destroyerBall.Root(); }
    Engine::GameObject& ColorPlatformTemplate() const { return colorPlatform.Root(); }
    Engine::GameObject& WallTemplate() const { return wall.Root(); }
    // The shrink burst (a ScaleDownEffectController) and the grow shell (a
    // ScaleUpEffectController) of the ball.
    Engine::GameObject& ScaleDownEffectTemplate() const { return scaleDownEffect.Root(); }
    Engine::GameObject& ScaleUpEffectTemplate() const { return scaleUpEffect.Root(); }
    struct TileGroup {
        PlatformDifficulty difficulty;
        std::vector<std::unique_ptr<Engine::Template>> templates;
    };
    const std::vector<TileGroup>& TileGroups() const { return tileGroups; }

    struct Meshes {
        // The player's ball and the grow shell are seen large: smoothSphere; the track's balls sphere.
        std::shared_ptr<const Engine::Mesh> sphere, smoothSphere, spikySphere, cube, brick, cylinder,
            sawBlade, disc, trackPiece, finishPlatform, homePiece;
    };
    const Meshes& GetMeshes() const { return meshes; }
    // Base materials; the scene copies what it changes.
    using Materials = LookContent::Materials;
    const Materials& GetMaterials() const { return look.materials; }
    const LookContent::Effects& Effects() const { return look.effects; }
    // The background's gradient, which each level recolours.
    const std::shared_ptr<Engine::Material>& BackgroundMaterial() const { return backgroundMaterial; }

    // The synthesised sounds (GameSounds): every music track by name, and the effects. The
    // music, most of the synthesis, is made on a thread of its own from the content's load on,
    // so that no frame waits for it (MusicTracks).
    const std::shared_future<GameSounds::MusicClips>& PendingMusic() const { return musicClips; }
    const GameSounds::MusicClips& MusicClips() const { return musicClips.get(); }
    const SoundManager::Clips& SoundClips() const { return soundClips; }

private:
    GameContent(ContentFiles contentFiles, LevelContent levelContent, IngameSceneData sceneData,
                LookContent lookContent, HomeSceneData homeData, ScreenContent screenContent, Music music);
    void BuildTemplates();
    void AddBricks(Engine::GameObject& wallRoot, std::vector<Engine::Ref<Engine::Rigidbody>>& bricks) const;
    std::unique_ptr<Engine::Template> BuildTile(const TileTemplateGroupData& group,
                                                const TileTemplateData& tile) const;

    ContentFiles files;
    LevelContent levels;
    IngameSceneData ingame;
    LookContent look;
    HomeSceneData home;
    ScreenContent screens;
    Meshes meshes;
    std::shared_ptr<Engine::Material> backgroundMaterial;
    Engine::Template builderBall{"BuilderBall"};
    Engine::Template destroyerBall{"DestroyerBall"};
    Engine::Template colorPlatform{"ColorPlatform"};
    Engine::Template wall{"Wall"};
    Engine::Template scaleDownEffect{"ScaleDownEffect"};
    Engine::Template scaleUpEffect{"ScaleUpEffect"};
    std::vector<TileGroup> tileGroups;
    GameSounds::SynthesisStop musicStop;
    std::shared_future<GameSounds::MusicClips> musicClips;
    SoundManager::Clips soundClips;
};

} // namespace Velmora
