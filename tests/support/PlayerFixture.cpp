/*
 * Puts the player's ball on a stage with a camera, optional services and a game flow without
 * levels, and drives it frame by frame with a scripted finger. The constructor only registers the
 * scene's builder, so a test can still change services before LoadPlayer runs it; StartPlaying
 * then steps until the flow is playing. Assemble keeps references to the ball's parts for the
 * accessors, and logged events gather in a string stream that Events parses.
 */
#include "tests/support/PlayerFixture.h"

#include "game/scenes/PlayerAssembly.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "game/common/Layers.h"
#include "game/player/EffectManager.h"
#include "game/services/AdManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"
#include "tests/support/FakeRewardedVideoNetwork.h"

#include <filesystem>
#include <stdexcept>

namespace Velmora::Testing {
namespace {

AudioClipRef Clip(std::string name) {
    return std::make_shared<const Engine::AudioClip>(std::move(name));
}

// Turns a missing object into an exception that names it, such as "the scene has no main camera",
// where a null dereference would bring down the whole test program.
template <class T>
T& Required(T* found, const char* what) {
    if (found == nullptr) {
        throw std::logic_error(std::string("the scene has no ") + what);
    }
    return *found;
}

void AddServices(Engine::Scene& scene, FakeRewardedVideoNetwork& rewardedVideo) {
    Engine::GameObject& root = scene.CreateObject("ServicesManager");
    SoundManager::Clips clips{.button = Clip("button"),
                              .playerScaleUp = Clip("player_scale_up"),
                              .playerScaleDown = Clip("player_scale_down"),
                              .playerChangedColor = Clip("player_changed_color"),
                              .playerSmashedWall = Clip("player_smashed_wall"),
                              .playerDied = Clip("player_died"),
                              .levelCompleted = Clip("level_completed"),
                              .levelFailed = Clip("level_failed")};
    auto& sound = root.CreateChild("SoundManager").AddComponent<SoundManager>(std::move(clips));
    AdManager& ads = AddFakeAds(root, rewardedVideo);
    auto& share = root.CreateChild("ShareManager").AddComponent<ShareManager>();
    auto& leaderboard = root.CreateChild("LeaderboardManager").AddComponent<LeaderboardManager>();
    // The registry comes last because its constructor takes references to the services made above.
    root.AddComponent<ServicesManager>(Engine::Ref<AdManager>(ads), Engine::Ref<SoundManager>(sound),
                                       Engine::Ref<ShareManager>(share),
                                       Engine::Ref<LeaderboardManager>(leaderboard));
}

} // namespace

// The handler pairs this object with a static function, and Record gets the recorder back from the
// void pointer. The destructor has to unsubscribe, or a later announcement would reach a recorder
// that is gone.
PlayerStateRecorder::PlayerStateRecorder() : handler{this, &PlayerStateRecorder::Record} {
    PlayerController::PlayerStateChanged.Subscribe(handler);
}

PlayerStateRecorder::~PlayerStateRecorder() {
    PlayerController::PlayerStateChanged.Unsubscribe(handler);
}

void PlayerStateRecorder::Record(void* recorder, PlayerState state) {
    auto& self = *static_cast<PlayerStateRecorder*>(recorder);
    // Stored before onChange is called, so a callback that reads States() finds the new state as
    // the last one.
    self.states.push_back(state);
    if (self.onChange) {
        self.onChange(state);
    }
}

PlayerFixture::PlayerFixture()
    : sceneData(LoadIngameSceneData(std::filesystem::path(VELMORA_CONTENT_DIR) / "ingame.json")) {
    Engine::EventLog::SetSink(&events, &runtime.GetClock());
    runtime.AddSystem(finger);
    params = std::make_shared<PlayerParamsConfiguration>();
    params->playerMovementSpeed = MovementSpeed;
    params->playerSteeringSpeed = SteeringSpeed;
    runtime.Scenes().Register("Ingame", [this](Engine::Scene& scene) { Assemble(scene); });
}

PlayerFixture::~PlayerFixture() {
    // The log was given the addresses of this fixture's stream and clock, so it has to let go of
    // them before the members are destroyed.
    Engine::EventLog::SetSink(nullptr, nullptr);
    // The finger is declared after the runtime and is destroyed before it, so the runtime must
    // drop it while both still exist.
    runtime.RemoveSystem(finger); // the finger uninstalls itself from Input as it goes
}

void PlayerFixture::Assemble(Engine::Scene& scene) {
    // NoRegistry matches neither branch, which leaves the scene without a ServicesManager object.
    if (services == StageServices::Game) {
        AddServices(scene, rewardedVideo);
    } else if (services == StageServices::EmptyRegistry) {
        scene.CreateObject("ServicesManager").AddComponent<ServicesManager>();
    }

    // The ball and the main camera as the game's scene builds them.
    PlayerLooks looks;
    looks.ballMesh =
        std::make_shared<const Engine::Mesh>("Sphere", Engine::Bounds{Engine::Vec3::Zero, Engine::Vec3::One});
    looks.ballMaterial = std::make_shared<Engine::Material>("Lit");
    PlayerController& controller = AddPlayer(scene, sceneData.playerStart, std::move(looks));
    controller.SetVibration(sceneData.vibration);
    Engine::GameObject& player = controller.Object();
    // The two names must match children that AddPlayer makes, as the lookups are dereferenced
    // directly.
    playerMesh = player.FindChild("Mesh")->GetComponent<Engine::MeshRenderer>();
    playerExplosion = player.FindChild("Explosion")->GetComponent<Engine::ParticleSystem>();
    AddMainCamera(scene, sceneData);

    scene.CreateObject("EffectManager").AddComponent<EffectManager>();
    // No level configurations: the flow starts play without building a track.
    scene.CreateObject("IngameManager").AddComponent<IngameManager>(IngameManager::Settings{});
}

void PlayerFixture::LoadPlayer() {
    runtime.Scenes().LoadScene("Ingame");
    // The controller exists only once the scene has been assembled, so the speeds can be handed
    // over only after the load.
    Player().SetPlayerParams(params);
}

void PlayerFixture::StartPlaying() {
    while (Manager().IngameState() != IngameState::Ingame_Playing) {
        // The limit is a point in game time, not a span from this call, so frames run earlier use
        // it up. The state is checked first, so a flow that is already playing returns without a
        // frame.
        if (Now() > 1.0) {
            throw std::logic_error("the game flow did not start playing");
        }
        Step();
    }
}

void PlayerFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime.Step(stepSeconds);
    }
}

IngameManager& PlayerFixture::Manager() const {
    return Required(IngameManager::Instance(), "IngameManager");
}

PlayerController& PlayerFixture::Player() const {
    return Required(PlayerController::Instance(), "PlayerController");
}

Engine::MeshRenderer& PlayerFixture::PlayerMesh() const {
    return Required(playerMesh.Get(), "player mesh");
}

Engine::ParticleSystem& PlayerFixture::PlayerExplosion() const {
    return Required(playerExplosion.Get(), "player explosion");
}

void PlayerFixture::Finger(Engine::PointerAction action, float screenX) {
    // The finger's script is made for the first screen and stretched to the one it plays on.
    const float toScript = Engine::Input::DefaultScreenSize.x / Engine::Input::ScreenSize().x;
    // With a script width of 1080 and a screen 540 wide, toScript is 2: pixel 270 is queued as 540
    // and lands on 270 again once stretched. FingerY is passed in script units, unscaled. Frame()
    // is the last frame run, so adding 1 plays the event in the next.
    finger.Queue(Frame() + 1, action, {screenX * toScript, FingerY});
}

float PlayerFixture::FingerWorldX(float screenX) const {
    const Engine::Camera& camera = Required(Engine::Camera::Main(), "main camera");
    // Uses the current screen size, so screenX is in the same pixels that Finger takes, and the
    // camera as it stands at the moment of the call.
    return camera.ScreenToWorldPoint({screenX, FingerY, FingerDepth}, Engine::Input::ScreenSize()).x;
}

Engine::GameObject& PlayerFixture::AddBox(std::string name, int layer, const Engine::Vector3& center,
                                          const Engine::Vector3& size, Engine::GameObject* parent) {
    // Only one branch is evaluated, so the name is moved once.
    Engine::GameObject& box =
        parent != nullptr ? parent->CreateChild(std::move(name)) : runtime.CreateObject(std::move(name));
    box.SetLayer(layer);
    // Set after the box has its parent, so that center stays a world position under a parent that
    // is not at the origin.
    box.SetPosition(center);
    box.AddComponent<Engine::BoxCollider>(size);
    return box;
}

std::vector<nlohmann::json> PlayerFixture::Events(std::string_view name) const {
    // Parses the whole log again on each call. The result is a snapshot that later frames and
    // ClearEvents leave unchanged.
    return ParseEvents(events.str(), name);
}

} // namespace Velmora::Testing
