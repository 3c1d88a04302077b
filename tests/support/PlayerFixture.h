#pragma once

#include "engine/core/EngineObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticEvent.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/levelplay/IngameManager.h"
#include "game/levelplay/LevelConfiguration.h"
#include "game/player/PlayerController.h"
#include "game/scenes/IngameSceneData.h"
#include "tests/support/IngameFixture.h"
#include "tests/support/TrackFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Scene;
}

namespace Velmora::Testing {

// Every PlayerStateChanged announcement made while it is alive, in order; onChange, when
// set, looks at the game at the moment of each.
class PlayerStateRecorder {
public:
    PlayerStateRecorder();
    ~PlayerStateRecorder();
    PlayerStateRecorder(const PlayerStateRecorder&) = delete;
    PlayerStateRecorder& operator=(const PlayerStateRecorder&) = delete;

    const std::vector<PlayerState>& States() const { return states; }

    std::function<void(PlayerState)> onChange;

private:
    static void Record(void* recorder, PlayerState state);

    Engine::StaticEvent<PlayerState>::Handler handler;
    std::vector<PlayerState> states;
};

// Which services the player's stage has: the game's, a registry given none, or no registry
// at all.
enum class StageServices { Game, EmptyRegistry, NoRegistry };

// The player's ball on an empty stage: an "Ingame" scene with the services, the effects, the
// ball built as the game builds it (its mesh, burst effect and the four layer masks of its
// queries), the main camera placed, set up and following as in the game, and a game flow with no level
// to build, so nothing touches the ball unless the test puts it there. Physics answers the
// ball's queries, a scripted finger is the pointer, and the event log is captured. The ball
// gets fixed speeds, as the level builder would give it.
class PlayerFixture : public ::testing::Test {
protected:
    // 40 frames per second: the game's delays (0.05, 0.15, 0.5 and 5 s) fall on frames.
    static constexpr float FrameSeconds = 0.025f;
    static constexpr float MovementSpeed = 20.0f;
    static constexpr float SteeringSpeed = 6.0f;
    // How deep in front of the camera the finger's travel is measured.
    static constexpr float FingerDepth = 25.0f;
    // A finger's height on the 1080 x 1920 screen; it plays no part in steering.
    static constexpr float FingerY = 900.0f;

    PlayerFixture();
    ~PlayerFixture() override;

    // Loads the scene and hands the ball its speeds; no frame has run yet.
    void LoadPlayer();
    // Runs the first frames until the game flow enters Ingame_Playing; the ball moves from
    // the next frame on.
    void StartPlaying();
    // Runs frames of stepSeconds each.
    void Step(int frames = 1);
    // Game time at the start of the last frame run.
    double Now() const { return runtime.GetClock().Time(); }
    // The number of the last frame run; the first frame is 1.
    int64_t Frame() const { return runtime.GetClock().FrameCount(); }

    IngameManager& Manager() const;
    PlayerController& Player() const;
    Engine::MeshRenderer& PlayerMesh() const;
    Engine::ParticleSystem& PlayerExplosion() const;
    Engine::Vector3 BallPosition() const { return Player().Object().Position(); }

    // The screen (window) is this many pixels from the next frame on; 1080 x 1920 at first.
    void SetScreen(const Engine::Vector2& screen) { finger.Resize(screen); }
    // A finger event played in the next frame, at screenX pixels of the screen.
    void Finger(Engine::PointerAction action, float screenX);
    // The world x the main camera shows at screenX, at the depth the finger is measured at.
    float FingerWorldX(float screenX) const;

    // A box collider of the given size centred at a world position, on layer, as a new
    // top-level object or under parent.
    Engine::GameObject& AddBox(std::string name, int layer, const Engine::Vector3& center,
                               const Engine::Vector3& size, Engine::GameObject* parent = nullptr);

    // The events logged so far, one parsed line each; with a name, only the events of that name.
    std::vector<nlohmann::json> Events(std::string_view name = {}) const;
    void ClearEvents() { events.str({}); }

    FakeRewardedVideoNetwork rewardedVideo;
    StageServices services = StageServices::Game;
    std::shared_ptr<PlayerParamsConfiguration> params;
    // The frame time Step runs; a test of another frame rate sets it first.
    float stepSeconds = FrameSeconds;

private:
    void Assemble(Engine::Scene& scene);

    std::ostringstream events;
    IngameSceneData sceneData;
    Engine::Ref<Engine::MeshRenderer> playerMesh;
    Engine::Ref<Engine::ParticleSystem> playerExplosion;

protected:
    // After what the scene refers to, so that it goes first.
    Engine::Runtime runtime;
    Engine::ScriptedPointer finger{runtime.GetClock()};
    Engine::BackendSlot<const Engine::InputBackend>::Scope fingerInstalled = Engine::Input::Use(finger);

private:
    InstalledPhysics physics{runtime};
};

} // namespace Velmora::Testing
