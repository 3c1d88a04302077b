/*
 * Builds an Ingame scene in code, without content files, and steps the engine through it. The
 * constructor fills in a default layout and settings; the first LoadIngame makes the templates
 * from the layout and registers Assemble as the scene's builder. Assemble creates the services,
 * screens, player, finish, confetti and pool, then the IngameManager that gets references to them
 * through its settings. The accessors look the live objects up and throw when one is absent.
 * Engine events collect in a string stream, which Events parses and ClearEvents empties.
 */
#include "tests/support/IngameFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/Layers.h"
#include "game/levelplay/PointController.h"
#include "game/player/EffectManager.h"
#include "game/screens/ViewManager.h"
#include "game/services/AdManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"
#include "tests/support/FakeRewardedVideoNetwork.h"

#include <stdexcept>

namespace Velmora::Testing {
namespace {

// Game seconds are compared with the same allowance the engine's waits use.
constexpr double timeTolerance = 1e-5;

// The mesh is given a name and bounds but no geometry.
std::shared_ptr<const Engine::Mesh> Mesh(std::string name, Engine::Vector3 size) {
    return std::make_shared<const Engine::Mesh>(std::move(name), Engine::Bounds{Engine::Vec3::Zero, size});
}

AudioClipRef Clip(std::string name) {
    return std::make_shared<const Engine::AudioClip>(std::move(name));
}

// Gives each difficulty a group with a single tile, named from the enum value plus one, so value 0
// becomes "Tile_L1". The tile has one builder and one destroyer point, on opposite sides of its
// centre: x -2 and x 2.
std::vector<IngameTileGroupSpec> OneTilePerDifficulty() {
    std::vector<IngameTileGroupSpec> groups;
    for (const PlatformDifficulty difficulty : AllPlatformDifficulties) {
        const std::string id = "Tile_L" + std::to_string(static_cast<int>(difficulty) + 1);
        groups.push_back({difficulty,
                          {{id,
                            {{PointType::Builder_Ball_Point, {-2.0f, 0.0f, 1.0f}},
                             {PointType::Destroyer_Ball_Point, {2.0f, 0.0f, -1.0f}}}}}});
    }
    return groups;
}

// Given to the balls and the color platforms; it holds just the layer that Assemble puts the
// player's ball on.
constexpr uint32_t playerMask = Layers::Mask(Layers::Player);

// Both kinds of ball have the same shape: the root carries the layer and the controller, and a
// child carries the mesh, whose renderer the controller is given.
template <class Ball>
void BuildBall(Engine::GameObject& root, const std::shared_ptr<const Engine::Mesh>& sphere) {
    root.SetLayer(Layers::Ball);
    auto& renderer = root.CreateChild("Mesh").AddComponent<Engine::MeshRenderer>(
        sphere, std::make_shared<Engine::Material>("Template"));
    root.AddComponent<Ball>(Engine::Ref<Engine::MeshRenderer>(renderer), playerMask);
}

// Turns a null lookup into an exception that names what is absent, so a test that asks before the
// scene is there fails with a message instead of through a null reference.
template <class T>
T& Required(T* found, const char* what) {
    if (found == nullptr) {
        throw std::logic_error(std::string("the Ingame scene has no ") + what);
    }
    return *found;
}

} // namespace

// The handler holds this object's address, so the recorder must stay where it is while subscribed.
IngameStateRecorder::IngameStateRecorder() : handler{this, &IngameStateRecorder::Record} {
    IngameEvents::IngameStateChanged.Subscribe(handler);
}

IngameStateRecorder::~IngameStateRecorder() {
    // Without this the event would go on calling Record with a dead recorder.
    IngameEvents::IngameStateChanged.Unsubscribe(handler);
}

// A static function, as the event calls it with the pointer stored in the handler. States are kept
// in the order they arrive, repeats included.
void IngameStateRecorder::Record(void* recorder, IngameState state, bool /*isRevived*/) {
    static_cast<IngameStateRecorder*>(recorder)->states.push_back(state);
}

// Holds the templates together with the references into them: pieces refers to components on the
// template roots, so these have to live as long as scenes are built from it. The tiles sit behind
// pointers, so a growing vector does not move a template.
struct IngameFixture::Templates {
    Engine::Template builderBall{"BuilderBall"};
    Engine::Template destroyerBall{"DestroyerBall"};
    Engine::Template colorPlatform{"ColorPlatform"};
    Engine::Template wall{"Wall"};
    std::vector<std::unique_ptr<Engine::Template>> tiles;
    PoolManager::Templates pieces;
    Engine::Template hud{"IngameView"};
    std::shared_ptr<const Engine::Mesh> sphere = Mesh("Sphere", Engine::Vec3::One);
};

// prefs is made from dataDir's path, so dataDir has to be declared before it in the class.
IngameFixture::IngameFixture() : prefs(dataDir.Path() / "settings.json") {
    // The event log keeps pointers to this fixture's stream and clock; the destructor takes them
    // out again before either is gone.
    Engine::EventLog::SetSink(&events, &runtime.GetClock());
    layout.tileGroups = OneTilePerDifficulty();

    settings.initialPlatformAmount = 5;
    // One configuration covers levels 1 to 1000, so a test may pick a level in that range and get
    // the same values. The minimum and maximum of each speed and amount are one apart, which keeps
    // what a level can choose narrow.
    settings.listLevelConfiguration = {LevelConfiguration({
        .minLevel = 1,
        .maxLevel = 1000,
        .backgroundMusicClip = "music_test",
        .minPlayerMovementSpeed = 20,
        .maxPlayerMovementSpeed = 21,
        .minPlayerSteeringSpeed = 6,
        .maxPlayerSteeringSpeed = 7,
        .minWallAmount = 3,
        .maxWallAmount = 4,
        .listPlatformConfiguration = {PlatformConfiguration(
            {.minPlatformAmount = 6, .maxPlatformAmount = 7})},
        .listColorConfiguration = {ColorConfiguration(
            {.builderBallColor = {0.2f, 0.8f, 0.4f, 1.0f}, .destroyerBallColor = {0.9f, 0.1f, 0.3f, 1.0f}})},
    })};
    settings.backgroundMaterial = std::make_shared<Engine::Material>("Gradient");
    settings.builderBallMaterial = std::make_shared<Engine::Material>("Lit", Engine::Colors::Green);
    settings.destroyerBallMaterial = std::make_shared<Engine::Material>("Metal", Engine::Colors::Red);
    // The key has to equal the configuration's backgroundMusicClip, or the level's music has no
    // track here.
    settings.musicTracks = MusicTracks(GameSounds::MusicClips{{"music_test", Clip("music_test")}});
}

IngameFixture::~IngameFixture() {
    Engine::EventLog::SetSink(nullptr, nullptr);
}

// Reads layout's tile groups and strip sizes once, at the first LoadIngame; later changes to them
// have no effect. The player start and the number of confetti bursts are read by Assemble instead,
// each time it runs.
void IngameFixture::BuildTemplates() {
    templates = std::make_unique<Templates>();
    Templates& t = *templates;
    BuildBall<BuilderBallController>(t.builderBall.Root(), t.sphere);
    BuildBall<DestroyerBallController>(t.destroyerBall.Root(), t.sphere);

    Engine::GameObject& strip = t.colorPlatform.Root();
    strip.SetLocalScale(layout.stripScale);
    strip.AddComponent<Engine::MeshRenderer>(Mesh("Slab", layout.stripMeshSize),
                                             std::make_shared<Engine::Material>("Unlit"));
    auto& band = strip.CreateChild("Band").AddComponent<Engine::SpriteRenderer>(Engine::Vector2(10.0f, 2.0f),
                                                                                Engine::Colors::White);
    strip.AddComponent<ColorPlatformController>(Engine::Ref<Engine::SpriteRenderer>(band), playerMask);

    Engine::GameObject& wall = t.wall.Root();
    Engine::GameObject& trigger = wall.CreateChild("FirstWallTrigger");
    wall.AddComponent<WallController>(Engine::Ref<Engine::GameObject>(trigger));

    // These lookups have to follow the AddComponent calls above, since they fetch the components
    // from the finished roots.
    t.pieces.builderBallControllerTemplate = t.builderBall.Root().GetComponent<BuilderBallController>();
    t.pieces.destroyerBallControllerTemplate = t.destroyerBall.Root().GetComponent<DestroyerBallController>();
    t.pieces.colorPlatformControllerTemplate = strip.GetComponent<ColorPlatformController>();
    t.pieces.wallControllerTemplate = wall.GetComponent<WallController>();
    t.hud.Root().AddComponent<IngameViewController>();
    for (const IngameTileGroupSpec& group : layout.tileGroups) {
        std::vector<Engine::Ref<PlatformController>> tiles;
        for (const IngameTileSpec& tile : group.tiles) {
            // This refers to an element of the vector, which the next emplace_back may move, so it
            // is used only within this turn of the loop. The template itself stays in place.
            auto& tileTemplate = t.tiles.emplace_back(std::make_unique<Engine::Template>(tile.platformID));
            Engine::GameObject& root = tileTemplate->Root();
            for (const IngameBallPoint& point : tile.points) {
                Engine::GameObject& pointObject = root.CreateChild(ToString(point.pointType));
                pointObject.SetLocalPosition(point.localPosition);
                pointObject.AddComponent<PointController>(point.pointType);
            }
            // The controller is added last, to a root that already has its point children.
            tiles.emplace_back(root.AddComponent<PlatformController>(tile.platformID, group.difficulty));
        }
        // The list is new for each group, so moving it out leaves nothing behind for the next one.
        t.pieces.platformTemplateConfigurations.emplace_back(group.difficulty, std::move(tiles));
    }
}

// Makes new scene objects each time it runs, while the templates are shared between runs. An
// object that needs references to others is made after them.
void IngameFixture::Assemble(Engine::Scene& scene) {
    Engine::GameObject& services = scene.CreateObject("ServicesManager");
    // The clips are matched to the fields by position, so this order has to follow the order in
    // which SoundManager::Clips declares them.
    SoundManager::Clips clips{Clip("button"),
                              Clip("player_scale_up"),
                              Clip("player_scale_down"),
                              Clip("player_changed_color"),
                              Clip("player_smashed_wall"),
                              Clip("player_died"),
                              Clip("level_completed"),
                              Clip("level_failed")};
    auto& sound = services.CreateChild("SoundManager").AddComponent<SoundManager>(std::move(clips));
    // The ads play from the fixture's own fake network, so a test steers the videos through
    // rewardedVideo.
    AdManager& ads = AddFakeAds(services, rewardedVideo);
    auto& share = services.CreateChild("ShareManager").AddComponent<ShareManager>();
    auto& leaderboard = services.CreateChild("LeaderboardManager").AddComponent<LeaderboardManager>();
    // Comes after its four children, because it is given references to them.
    services.AddComponent<ServicesManager>(Engine::Ref<AdManager>(ads), Engine::Ref<SoundManager>(sound),
                                           Engine::Ref<ShareManager>(share),
                                           Engine::Ref<LeaderboardManager>(leaderboard));

    Engine::GameObject& views = scene.CreateObject("ViewManager");
    // The in-game HUD is the one screen a level drives unless a test hands in all six; the
    // manager makes them under its one child.
    views.CreateChild("EventSystem");
    // Used only when the test has set no screenTemplates; then just the HUD's template is filled
    // in.
    ScreenTemplates hudOnly;
    hudOnly.ingameViewControllerTemplate = &templates->hud;
    views.AddComponent<ViewManager>(screenTemplates != nullptr ? *screenTemplates : hudOnly);

    Engine::GameObject& player = scene.CreateObject("Player");
    player.SetPosition(layout.playerStart);
    // The ball as the game builds it: the mesh with its collider on the player layer, and the
    // burst effect with its debris.
    PlayerController::Parts parts;
    Engine::GameObject& ball = player.CreateChild("Mesh");
    // The layer has to be the one in playerMask, which the balls and color platforms were given.
    ball.SetLayer(Layers::Player);
    parts.meshRenderer =
        ball.AddComponent<Engine::MeshRenderer>(templates->sphere, std::make_shared<Engine::Material>("Lit"));
    // A radius of 0.5 matches the sphere mesh, whose size is 1 in each direction.
    ball.AddComponent<Engine::SphereCollider>(0.5f);
    Engine::GameObject& explosion = player.CreateChild("Explosion");
    parts.explodedEffect = explosion.AddComponent<Engine::ParticleSystem>();
    parts.debrisEffect = explosion.CreateChild("Debris").AddComponent<Engine::ParticleSystem>();
    // Replaced at each assembly, so that PlayerMesh, PlayerExplosion and PlayerDebris return the
    // parts of the scene built last.
    playerMesh = parts.meshRenderer;
    playerExplosion = parts.explodedEffect;
    playerDebris = parts.debrisEffect;
    player.AddComponent<PlayerController>(parts);
    scene.CreateObject("EffectManager").AddComponent<EffectManager>();

    Engine::GameObject& finish = scene.CreateObject("FinishPlatform");
    finishPlatform = finish;

    // The effects sit two levels down, so that the confetti object is their topmost ancestor
    // and not their parent.
    Engine::GameObject& confettiRoot = scene.CreateObject("Confetti");
    Engine::GameObject& bursts = confettiRoot.CreateChild("Bursts");
    confetti = confettiRoot;
    // The list outlives the scene. Without the clear, a second load with 2 bursts would hand over
    // 4 references, 2 of them from the scene before.
    confettiEffects.clear();
    for (int i = 0; i < layout.confettiBursts; ++i) {
        confettiEffects.emplace_back(bursts.CreateChild("Burst").AddComponent<Engine::ParticleSystem>());
    }

    scene.CreateObject("PoolManager").AddComponent<PoolManager>(templates->pieces);

    // A copy takes this scene's references, so the fixture's settings stay as the test left them
    // for the next load.
    IngameManager::Settings sceneSettings = settings;
    sceneSettings.finishPlatformTrans = finishPlatform;
    sceneSettings.confettiEffects = confettiEffects;
    scene.CreateObject("IngameManager").AddComponent<IngameManager>(std::move(sceneSettings));

    // Runs last, so a test's own additions find the whole scene in place.
    if (extraAssembly) {
        extraAssembly(scene);
    }
}

void IngameFixture::LoadIngame() {
    // The templates also mark whether the scene is registered, so a repeated call skips both steps
    // and just loads the scene again.
    if (!templates) {
        BuildTemplates();
        runtime.Scenes().Register("Ingame", [this](Engine::Scene& scene) { Assemble(scene); });
    }
    runtime.Scenes().LoadScene("Ingame");
}

void IngameFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime.Step(FrameSeconds);
    }
}

// Takes at least one frame if none has run yet, even for 0 seconds; after that, a time already
// reached takes none. The tolerance absorbs rounding: at 1.999995 with a target of 2, the sum is
// 2.000005 and no extra frame is run. Now() has to keep advancing, or the loop does not end.
void IngameFixture::StepUntil(double seconds) {
    while (runtime.GetClock().FrameCount() == 0 || Now() + timeTolerance < seconds) {
        runtime.Step(FrameSeconds);
    }
}

IngameManager& IngameFixture::Manager() const {
    return Required(IngameManager::Instance(), "IngameManager");
}

PoolManager& IngameFixture::Pool() const {
    return Required(PoolManager::Instance(), "PoolManager");
}

PlayerController& IngameFixture::Player() const {
    return Required(PlayerController::Instance(), "PlayerController");
}

Engine::MeshRenderer& IngameFixture::PlayerMesh() const {
    return Required(playerMesh.Get(), "player mesh");
}

Engine::ParticleSystem& IngameFixture::PlayerExplosion() const {
    return Required(playerExplosion.Get(), "player explosion");
}

Engine::ParticleSystem& IngameFixture::PlayerDebris() const {
    return Required(playerDebris.Get(), "player debris");
}

// Two lookups with separate messages, so a failure tells a scene without a ViewManager from one
// whose HUD has not been made.
IngameViewController& IngameFixture::Hud() const {
    ViewManager& views = Required(ViewManager::Instance(), "ViewManager");
    return Required(views.IngameViewController(), "IngameViewController");
}

// Expects one JSON object a line and throws on a line that is not JSON, an empty one included. An
// empty name returns each event in order; otherwise an event without an "event" field throws too.
std::vector<nlohmann::json> ParseEvents(const std::string& log, std::string_view name) {
    std::vector<nlohmann::json> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (name.empty() || event.at("event") == name) {
            found.push_back(std::move(event));
        }
    }
    return found;
}

std::vector<nlohmann::json> IngameFixture::Events(std::string_view name) const {
    // Covers what was logged since the fixture was made or since the last ClearEvents; reading
    // does not use the events up.
    return ParseEvents(events.str(), name);
}

void IngameFixture::ClearEvents() {
    // Empties the text but leaves the sink in place, so later events are still collected.
    events.str({});
}

} // namespace Velmora::Testing
