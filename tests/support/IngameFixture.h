#pragma once

#include "engine/core/EngineObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticEvent.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/levelplay/IngameManager.h"
#include "game/levelplay/PoolManager.h"
#include "game/player/PlayerController.h"
#include "game/screens/IngameViewController.h"
#include "game/screens/ScreenTemplates.h"
#include "tests/support/FakeRewardedVideoNetwork.h"
#include "tests/support/IngameTempDir.h"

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

// Every IngameStateChanged announcement made while it is alive, in order.
class IngameStateRecorder {
public:
    IngameStateRecorder();
    ~IngameStateRecorder();
    IngameStateRecorder(const IngameStateRecorder&) = delete;
    IngameStateRecorder& operator=(const IngameStateRecorder&) = delete;

    const std::vector<IngameState>& States() const { return states; }

private:
    static void Record(void* recorder, IngameState state, bool isRevived);

    Engine::StaticEvent<IngameState, bool>::Handler handler;
    std::vector<IngameState> states;
};

struct IngameBallPoint {
    PointType pointType = PointType::Builder_Ball_Point;
    Engine::Vector3 localPosition{0.0f};
};

struct IngameTileSpec {
    std::string platformID;
    std::vector<IngameBallPoint> points;
};

struct IngameTileGroupSpec {
    PlatformDifficulty difficulty = PlatformDifficulty::LEVEL_1;
    std::vector<IngameTileSpec> tiles;
};

// The hand-made pieces and objects the test scene is built from.
struct IngameSceneLayout {
    Engine::Vector3 playerStart{0.0f};
    // The colour strip template's mesh size and its root's scale; their product's z is the
    // track step.
    Engine::Vector3 stripMeshSize{10.0f, 0.4f, 10.0f};
    Engine::Vector3 stripScale{1.0f};
    int confettiBursts = 3;
    // One group per difficulty by default, each with one tile "Tile_L<n>" holding a builder
    // point and a destroyer point.
    std::vector<IngameTileGroupSpec> tileGroups;
};

// The events of a captured log (one JSON object a line), parsed; with a name, only the events
// of that name.
std::vector<nlohmann::json> ParseEvents(const std::string& log, std::string_view name = {});

// A small "Ingame" scene assembled from hand-made templates and level records, in a runtime
// of its own, with the stored settings in a temporary folder, a fake rewarded-video network
// and the event log captured. The player has its ball as in the game (a unit sphere mesh
// with a collider on the player layer, the burst effect with its debris); the balls and
// strips watch the player layer. Tests change `layout` and `settings` before LoadIngame().
class IngameFixture : public ::testing::Test {
protected:
    // 40 frames per second: every delay of the game flow falls on a frame, and 0.05 s is two
    // frames, so it can be told apart from "the next frame".
    static constexpr float FrameSeconds = 0.025f;

    IngameFixture();
    ~IngameFixture() override;

    // The first call builds the templates and loads the scene; a later one loads it again, as
    // the game does for the next level.
    void LoadIngame();
    void Step(int frames = 1);
    // Runs frames until one that begins at `seconds` of game time or later has run.
    void StepUntil(double seconds);
    // Game time at the start of the last frame run.
    double Now() const { return runtime.GetClock().Time(); }

    IngameManager& Manager() const;
    PoolManager& Pool() const;
    PlayerController& Player() const;
    // The parts of the player's ball in the scene loaded last.
    Engine::MeshRenderer& PlayerMesh() const;
    Engine::ParticleSystem& PlayerExplosion() const;
    Engine::ParticleSystem& PlayerDebris() const;
    IngameViewController& Hud() const;
    Engine::GameObject& FinishPlatform() const { return *finishPlatform; }
    // The topmost object above the confetti effects.
    Engine::GameObject& Confetti() const { return *confetti; }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& ConfettiEffects() const {
        return confettiEffects;
    }

    // The events logged so far, one parsed line each; with a name, only the events of that name.
    std::vector<nlohmann::json> Events(std::string_view name = {}) const;
    void ClearEvents();

    Engine::PreferenceStore& Prefs() { return prefs; }

    IngameSceneLayout layout;
    // The controller's editor values. finishPlatformTrans and confettiEffects are filled in by
    // the scene; the rest is the test's: by default one record serving levels 1 to 999 with
    // fixed draws (3 walls, 6 tiles of LEVEL_1, one colour group).
    IngameManager::Settings settings;
    FakeRewardedVideoNetwork rewardedVideo;
    // When set, the view manager makes its screens from these, in place of the bare HUD the
    // scene brings by default.
    const ScreenTemplates* screenTemplates = nullptr;
    // Called last while the scene is assembled, to add the test's own objects.
    std::function<void(Engine::Scene&)> extraAssembly;

private:
    struct Templates;

    void BuildTemplates();
    void Assemble(Engine::Scene& scene);

    IngameTempDir dataDir;
    Engine::PreferenceStore prefs;
    Engine::BackendSlot<Engine::Preferences>::Scope prefsInstalled = Engine::PlayerPrefs::Use(prefs);
    std::ostringstream events;
    std::unique_ptr<Templates> templates;
    Engine::Ref<Engine::GameObject> finishPlatform;
    Engine::Ref<Engine::MeshRenderer> playerMesh;
    Engine::Ref<Engine::ParticleSystem> playerExplosion;
    Engine::Ref<Engine::ParticleSystem> playerDebris;
    Engine::Ref<Engine::GameObject> confetti;
    std::vector<Engine::Ref<Engine::ParticleSystem>> confettiEffects;

protected:
    // Last, so that the scene goes before everything it refers to.
    Engine::Runtime runtime;
};

} // namespace Velmora::Testing
