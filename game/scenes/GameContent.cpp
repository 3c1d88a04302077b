/*
 * Turns the content folder into everything the scenes copy from: meshes, materials, audio clips
 * and object templates. Load checks the folder, reads each content file, constructs the
 * GameContent, checks the levels against the music tracks and then has BuildTemplates assemble the
 * templates. The order matters, because the constructor makes the meshes that the templates use
 * and the screens need a value from the in-game data. Templates share their meshes and materials
 * instead of owning copies. Music may still be rendering on another thread when Load returns, so
 * it is held as a shared future.
 */
#include "game/scenes/GameContent.h"

#include "engine/content/ContentBuild.h"
#include "engine/core/TextExcerpt.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshNames.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/Layers.h"
#include "game/levelplay/BallController.h"
#include "game/levelplay/ColorPlatformController.h"
#include "game/levelplay/PlatformController.h"
#include "game/levelplay/PointController.h"
#include "game/levelplay/WallController.h"
#include "game/player/ScaleDownEffectController.h"
#include "game/player/ScaleUpEffectController.h"
#include "game/scenes/ObstacleTemplates.h"
#include "game/scenes/PlayerAssembly.h"
#include "game/services/GameSounds.h"

namespace Velmora {
namespace {

// The center and size become the mesh's bounds, which the track pieces later reuse for their
// colliders.
std::shared_ptr<const Engine::Mesh> MakeMesh(std::string_view name, Engine::Vector3 center,
                                             Engine::Vector3 size) {
    return std::make_shared<const Engine::Mesh>(std::string(name), Engine::Bounds{center, size});
}

std::shared_ptr<Engine::Material> MakeMaterial(std::string shader, Engine::Color color) {
    return std::make_shared<Engine::Material>(std::move(shader), color);
}

// Handed to both kinds of ball and to the colour strip, so that they all work with the same layer.
constexpr uint32_t playerMask = Engine::LayerMask::Of(Layers::Player);

// A ball: the controller on the root, the visible ball resting on the track and its shadow
// on children.
template <class Ball>
void BuildBall(Engine::GameObject& root, const std::shared_ptr<const Engine::Mesh>& ballMesh,
               const std::shared_ptr<Engine::Material>& material, const BallShadow& shadow) {
    // The balls differ only in the controller type, mesh and material passed in. The mesh comes
    // before the controller, which takes a reference to its renderer.
    root.SetLayer(Layers::Ball);
    auto& renderer = AddBallMesh(root, ballMesh, material, shadow);
    root.AddComponent<Ball>(Engine::Ref<Engine::MeshRenderer>(renderer), playerMask);
}

// The shrink burst on the root, its debris a part of it so that it plays with it.
void BuildScaleDownEffect(Engine::GameObject& root, const LookContent::Effects& effects) {
    // The debris sits on a child of the burst's object, which is what makes it part of the burst.
    // The controller goes on last because it refers to both systems.
    auto& burst = root.AddComponent<Engine::ParticleSystem>(effects.shrinkBurst);
    auto& debris = root.CreateChild("Debris").AddComponent<Engine::ParticleSystem>(effects.shrinkDebris);
    root.AddComponent<ScaleDownEffectController>(Engine::Ref<Engine::ParticleSystem>(burst),
                                                 Engine::Ref<Engine::ParticleSystem>(debris));
}

// The grow shell: a unit sphere like the ball's mesh, so that its scale is the ball's size.
void BuildScaleUpEffect(Engine::GameObject& root, const GameContent::Meshes& meshes,
                        const std::shared_ptr<Engine::Material>& material) {
    // This material is shared by the copies of the template until each controller's Awake replaces
    // it with a copy of its own, so fading one shell leaves the others alone.
    auto& shell = root.AddComponent<Engine::MeshRenderer>(meshes.smoothSphere, material);
    root.AddComponent<ScaleUpEffectController>(Engine::Ref<Engine::MeshRenderer>(shell));
}

// The solid top of a track piece, for flying bricks to land on.
void AddTrackSurface(Engine::GameObject& piece, const Engine::Bounds& surface) {
    // The box comes from the piece's mesh bounds, so the solid part matches the visible one. The
    // collider takes size first and center second, the reverse of Bounds.
    piece.SetLayer(Layers::Track);
    piece.AddComponent<Engine::BoxCollider>(surface.size, surface.center);
}

// A folder is checked as a whole first, so that a missing one is not reported as its first file.
void RefuseNonFolder(const std::filesystem::path& contentDir) {
    // Passing an error code keeps status from throwing a filesystem error, so that every failure
    // here leaves as a ContentError naming the folder.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(contentDir, error);
    // Has to be tested before the error code: a missing path can set that too, and would then be
    // reported as unreadable instead of missing.
    if (status.type() == std::filesystem::file_type::not_found) {
        throw Engine::ContentError(Engine::Excerpt(contentDir.string(), Engine::LongExcerptCharacters), "",
                                   "no such content folder");
    }
    if (error) {
        throw Engine::ContentError(Engine::Excerpt(contentDir.string(), Engine::LongExcerptCharacters), "",
                                   "cannot be read: " + error.message());
    }
    // The status follows symbolic links, so a link to a folder passes, while a link to a plain
    // file is refused here.
    if (status.type() != std::filesystem::file_type::directory) {
        throw Engine::ContentError(Engine::Excerpt(contentDir.string(), Engine::LongExcerptCharacters), "",
                                   "is not a folder; the content is a folder of files");
    }
}

} // namespace

// Either returns complete content or throws. Nothing is handed out until the levels are checked
// and the templates are built.
std::unique_ptr<GameContent> GameContent::Load(const std::filesystem::path& contentDir, Music music) {
    RefuseNonFolder(contentDir);
    const ContentFiles files{contentDir};
    LevelContent levelContent;
    IngameSceneData sceneData;
    LookContent lookContent;
    HomeSceneData homeData;
    // The results are declared outside the lambdas and filled inside them, because they must
    // outlive each wrapped step to be moved into the constructor.
    Engine::BuildFromContent(files.levels.string(), "", [&] { levelContent = LoadLevelContent(contentDir); });
    Engine::BuildFromContent(files.ingame.string(), "",
                             [&] { sceneData = LoadIngameSceneData(files.ingame); });
    Engine::BuildFromContent(files.look.string(), "", [&] { lookContent = LoadLookContent(files.look); });
    Engine::BuildFromContent(files.home.string(), "", [&] { homeData = LoadHomeSceneData(files.home); });
    ScreenContent screenContent;
    // Screens are read last because they need the swipe hint, which comes from the in-game data
    // loaded above.
    Engine::BuildFromContent(files.screens.string(), "",
                             [&] { screenContent = LoadScreenContent(files.screens, sceneData.swipeHint); });
    // From here the pointer owns the content. If a later step throws, the destructor still runs
    // and asks the music rendering to stop.
    auto content = std::unique_ptr<GameContent>(new GameContent(files, std::move(levelContent), sceneData,
                                                                std::move(lookContent), std::move(homeData),
                                                                std::move(screenContent), music));
    const std::vector<std::string> musicTracks(GameSounds::MusicTrackNames.begin(),
                                               GameSounds::MusicTrackNames.end());
    // Reads the levels from the content, since levelContent was moved from above. Running this
    // before BuildTemplates means that a bad track name is found before any template is built.
    ValidateLevelsAgainstMusic(content->levels.levels, musicTracks, files.levels);
    content->BuildTemplates();
    return content;
}

// The body reads the members and not the parameters, because most of the parameters have been
// moved from by then. It makes what needs only the loaded data; the templates wait for
// BuildTemplates.
GameContent::GameContent(ContentFiles contentFiles, LevelContent levelContent, IngameSceneData sceneData,
                         LookContent lookContent, HomeSceneData homeData, ScreenContent screenContent,
                         Music music)
    : files(std::move(contentFiles)), levels(std::move(levelContent)), ingame(sceneData),
      look(std::move(lookContent)), home(std::move(homeData)), screens(std::move(screenContent)) {
    // With a piece 0.5 high, the centre lies at y = -0.25 and the slab reaches from -0.5 up to 0.
    // For the finish platform, a length of 4 puts the centre at z = 2, so it covers 0 to 4.
    const Engine::Vector3 piece = ingame.trackPieceSize;
    // Pieces lie with their top face at y = 0, centred on their origin along x and z. The finish
    // platform goes where the last wall's slot ends, so it starts at its origin and runs forward.
    meshes.trackPiece = MakeMesh(Engine::Meshes::BevelSlab, {0.0f, -piece.y * 0.5f, 0.0f}, piece);
    meshes.finishPlatform =
        MakeMesh(Engine::Meshes::BevelSlab, {0.0f, -piece.y * 0.5f, piece.z * 0.5f}, piece);
    // The backdrop's pieces lie the same way.
    const Engine::Vector3 homePiece = home.pieceSize;
    meshes.homePiece = MakeMesh(Engine::Meshes::BevelSlab, {0.0f, -homePiece.y * 0.5f, 0.0f}, homePiece);
    // The meshes from here on, except the brick, are one unit in size and centred on the origin,
    // so an object's scale is directly its size.
    meshes.sphere = MakeMesh(Engine::Meshes::Sphere, Engine::Vec3::Zero, Engine::Vec3::One);
    meshes.smoothSphere = MakeMesh(Engine::Meshes::SmoothSphere, Engine::Vec3::Zero, Engine::Vec3::One);
    meshes.spikySphere = MakeMesh(Engine::Meshes::SpikySphere, Engine::Vec3::Zero, Engine::Vec3::One);
    meshes.cube = MakeMesh(Engine::Meshes::Cube, Engine::Vec3::Zero, Engine::Vec3::One);
    // A little smaller than the brick's box, for the mortar between bricks.
    meshes.brick = MakeMesh(Engine::Meshes::Cube, Engine::Vec3::Zero, {0.94f, 0.88f, 0.94f});
    meshes.cylinder = MakeMesh(Engine::Meshes::Cylinder, Engine::Vec3::Zero, Engine::Vec3::One);
    meshes.sawBlade = MakeMesh(Engine::Meshes::SawBlade, Engine::Vec3::Zero, Engine::Vec3::One);
    meshes.disc = MakeMesh(Engine::Meshes::Disc, Engine::Vec3::Zero, Engine::Vec3::One);

    backgroundMaterial = MakeMaterial("Gradient", Engine::Colors::White);

    if (music == Music::Synthesised) {
        // Rendering runs on its own thread while loading goes on. The shared future lets several
        // readers wait for the same clips.
        musicClips = std::async(std::launch::async, GameSounds::RenderMusicClips, musicStop).share();
    } else {
        // The promise is fulfilled at once, so readers use the same future in both modes and never
        // wait for the silent clips.
        std::promise<GameSounds::MusicClips> silent;
        silent.set_value(GameSounds::SilentMusicClips());
        musicClips = silent.get_future().share();
    }
    // Sound clips are rendered on the calling thread, so they are ready when the constructor
    // returns, unlike the music.
    soundClips = GameSounds::RenderSoundClips();
}

GameContent::~GameContent() {
    // A future from std::async makes its last holder wait for the task on destruction. Asking for
    // the stop first, before the members are destroyed, keeps that wait from lasting for the whole
    // rendering.
    musicStop.Request();
}

// Fills the template members in place, using the meshes from the constructor and the materials
// from the look data. It is meant to run once: a second run would add the same components and
// children to the same roots again.
void GameContent::BuildTemplates() {
    const Materials& materials = look.materials;
    const BallShadow shadow{meshes.disc, materials.shadow};
    // Builders are smooth; destroyers carry spikes, so that shape tells them apart, not colour.
    BuildBall<BuilderBallController>(builderBall.Root(), meshes.sphere, materials.builderBall, shadow);
    BuildBall<DestroyerBallController>(destroyerBall.Root(), meshes.spikySphere, materials.destroyerBall,
                                       shadow);
    // The particle settings come from the look file, so this step is tied to that file and its
    // "effects" entry.
    Engine::BuildFromContent(files.look.string(), "effects",
                             [&] { BuildScaleDownEffect(scaleDownEffect.Root(), look.effects); });
    BuildScaleUpEffect(scaleUpEffect.Root(), meshes, materials.effectShell);

    const Engine::Vector3 piece = ingame.trackPieceSize;
    // The strip's mesh gives the track step; the coloured band is a sprite lying on it.
    Engine::GameObject& strip = colorPlatform.Root();
    strip.AddComponent<Engine::MeshRenderer>(meshes.trackPiece, materials.track);
    AddTrackSurface(strip, meshes.trackPiece->LocalBounds());
    Engine::GameObject& band = strip.CreateChild("Band");
    // Lifted slightly above the top face at y = 0; at the same height the band and the track would
    // flicker through each other.
    band.SetLocalPosition({0.0f, 0.01f, 0.0f});
    // A quarter turn about x lays the upright sprite flat, so that its height runs along the
    // track's z axis.
    band.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // As wide as the piece and a quarter of its length: a piece 6 wide and 4 long gets a band of 6
    // by 1.
    auto& sprite = band.AddComponent<Engine::SpriteRenderer>(Engine::Vector2(piece.x, piece.z * 0.25f),
                                                             Engine::Colors::White);
    strip.AddComponent<ColorPlatformController>(Engine::Ref<Engine::SpriteRenderer>(sprite), playerMask);

    // A wall: a floor, staggered rows of bricks across the track and the first-wall trigger
    // a little ahead of the bricks.
    Engine::GameObject& wallRoot = wall.Root();
    AddTrackSurface(wallRoot, meshes.trackPiece->LocalBounds());
    wallRoot.AddComponent<Engine::MeshRenderer>(meshes.trackPiece, materials.track);
    Engine::GameObject& trigger = wallRoot.CreateChild("FirstWallTrigger");
    trigger.SetLayer(Layers::FirstWall);
    // The box is 2 high and centred at y = 1, so it stands on the track's surface. With a piece 8
    // long its centre is at z = -2 and it covers -2.25 to -1.75, ahead of the bricks at z = 0.
    trigger.SetLocalPosition({0.0f, 1.0f, -piece.z * 0.25f});
    trigger.AddComponent<Engine::BoxCollider>(Engine::Vector3(piece.x, 2.0f, 0.5f)).SetIsTrigger(true);
    std::vector<Engine::Ref<Engine::Rigidbody>> bricks;
    // AddBricks fills the list that the wall controller takes over below, so it has to run first.
    Engine::BuildFromContent(files.ingame.string(), "brickRows", [&] { AddBricks(wallRoot, bricks); });
    wallRoot.AddComponent<WallController>(Engine::Ref<Engine::GameObject>(trigger), std::move(bricks),
                                          ingame.brickFlight);

    // The indexes are kept to name the place in the tiles file: the first template of the second
    // group becomes "groups[1].templates[0]". Groups and templates keep the order of the data.
    for (std::size_t g = 0; g < levels.tileGroups.size(); ++g) {
        const TileTemplateGroupData& group = levels.tileGroups[g];
        TileGroup built{group.platformDifficulty, {}};
        for (std::size_t t = 0; t < group.templates.size(); ++t) {
            const std::string where =
                "groups[" + std::to_string(g) + "].templates[" + std::to_string(t) + "]";
            Engine::BuildFromContent(files.tiles.string(), where, [&] {
                built.templates.push_back(BuildTile(group, group.templates[t]));
            });
        }
        tileGroups.push_back(std::move(built));
    }
}

// Builds the bricks row by row from the floor up as children of the wall, and appends each brick's
// body to the list. Zero rows or columns leave the list unchanged.
void GameContent::AddBricks(Engine::GameObject& wallRoot,
                            std::vector<Engine::Ref<Engine::Rigidbody>>& bricks) const {
    const Materials& materials = look.materials;
    const Engine::Vector3 brick = ingame.brickSize;
    const float rowWidth = brick.x * static_cast<float>(ingame.brickColumns);
    // The first row is row 0 and so a full one; the shorter rows lie between full ones.
    for (int32_t row = 0; row < ingame.brickRows; ++row) {
        // Odd rows sit half a brick over, one brick shorter.
        const bool staggered = row % 2 == 1 && ingame.brickColumns > 1;
        // The test for more than one column matters here: a single column would otherwise leave
        // the odd rows with no bricks.
        const int32_t count = staggered ? ingame.brickColumns - 1 : ingame.brickColumns;
        // The centre of the leftmost brick. With 4 columns of width 1.5 the row is 6 wide: even
        // rows start at -2.25 and end at 2.25, while odd rows have 3 bricks at -1.5, 0 and 1.5.
        // Both stay centred on the track.
        const float left = -rowWidth * 0.5f + brick.x * (staggered ? 1.0f : 0.5f);
        for (int32_t column = 0; column < count; ++column) {
            Engine::GameObject& b = wallRoot.CreateChild("Brick");
            // The half added to the row makes the bottom row rest on y = 0: bricks 0.5 high have
            // their centres at 0.25, 0.75 and so on.
            b.SetLocalPosition({left + brick.x * static_cast<float>(column),
                                brick.y * (static_cast<float>(row) + 0.5f), 0.0f});
            // The brick mesh is 0.94 wide before scaling, so a brick 0.5 wide shows as 0.47 and
            // leaves a gap of 0.03 to its neighbour.
            b.SetLocalScale(brick);
            b.SetLayer(Layers::Brick);
            // Neighbours in two shades, so that the bricks read as a wall of bricks.
            b.AddComponent<Engine::MeshRenderer>(
                meshes.brick, (row + column) % 2 == 0 ? materials.brick : materials.brickShade);
            b.AddComponent<Engine::BoxCollider>();
            // Held in place until the wall bursts.
            auto& body = b.AddComponent<Engine::Rigidbody>();
            body.SetMass(ingame.brickMass);
            // A kinematic body is not moved by gravity or collisions, so the stacked bricks cannot
            // sag or topple by themselves.
            body.SetIsKinematic(true);
            bricks.emplace_back(body);
        }
    }
}

// Builds one tile as a track piece with its points and obstacles as children. The difficulty
// belongs to the group, so each tile in a group gets the same one, while the name and platformID
// come from the tile itself.
std::unique_ptr<Engine::Template> GameContent::BuildTile(const TileTemplateGroupData& group,
                                                         const TileTemplateData& tile) const {
    const Materials& materials = look.materials;
    auto tileTemplate = std::make_unique<Engine::Template>(tile.platformID);
    Engine::GameObject& root = tileTemplate->Root();
    root.AddComponent<Engine::MeshRenderer>(meshes.trackPiece, materials.track);
    AddTrackSurface(root, meshes.trackPiece->LocalBounds());
    root.AddComponent<PlatformController>(tile.platformID, group.platformDifficulty);
    for (const BallPointData& point : tile.points) {
        Engine::GameObject& pointObject = root.CreateChild(ToString(point.pointType));
        pointObject.SetLocalPosition(point.localPosition);
        pointObject.AddComponent<PointController>(point.pointType);
        // Points that the data marks as inactive are still created with their controller and only
        // switched off, so they remain in the template and its copies.
        pointObject.SetActive(point.active);
    }
    for (const ObstacleData& obstacle : tile.obstacles) {
        // Obstacles share the same few meshes and materials across all tiles; only the obstacle's
        // own data differs from call to call.
        BuildObstacle(root, obstacle,
                      {meshes.cube, meshes.cylinder, meshes.sawBlade, materials.obstacle, materials.redLine});
    }
    return tileTemplate;
}

} // namespace Velmora
