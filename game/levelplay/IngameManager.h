#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/IngameState.h"
#include "game/common/RunView.h"
#include "game/levelplay/LevelConfiguration.h"
#include "game/levelplay/MaterialParamsConfiguration.h"
#include "game/player/PlayerParamsConfiguration.h"
#include "game/screens/ViewType.h"
#include "game/services/MusicTracks.h"
#include "game/services/SoundService.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

// The controller of the "Ingame" scene: it builds the level on its first frame, lays the
// track piece by piece, and runs the game flow (playing, revive, game over, completed),
// announcing every change of state (IngameEvents::IngameStateChanged). It hears the ball
// burst and reach the finish line through the player's events.
class IngameManager : public Engine::Behaviour<IngameManager>, public RunFlow {
public:
    // What the scene sets up on the controller.
    struct Settings {
        int32_t testingLevel = 0;
        float reviveWaitTime = 5.0f;
        int32_t initialPlatformAmount = 5;
        std::vector<LevelConfiguration> listLevelConfiguration;
        MaterialRef backgroundMaterial;
        MaterialRef builderBallMaterial;
        MaterialRef destroyerBallMaterial;
        Engine::Ref<Engine::GameObject> finishPlatformTrans;
        std::vector<Engine::Ref<Engine::ParticleSystem>> confettiEffects;
        // The level configurations name their music; these are the tracks by name.
        MusicTracks musicTracks;
        // Where the level records and these values come from, for the message that refuses a
        // level that cannot be built.
        std::string levelsFile = "levels.json";
        std::string ingameFile = "ingame.json";
    };

    IngameManager() = default;
    explicit IngameManager(Settings editorSettings) : settings(std::move(editorSettings)) {}

    static IngameManager* Instance() { return instance.Get(); }

    Velmora::IngameState IngameState() const override { return ingameState; }
    float ReviveWaitTime() const override { return settings.reviveWaitTime; }
    int32_t CurrentLevel() const override { return currentLevel; }
    bool IsRevived() const override { return isRevived; }
    bool IsReviveScreenUp() const override;

    void Revive();
    void GameOver() override;
    void CompletedLevel();
    void HandlePlayerDied();
    void SetContinueGame() override;
    // Places the next piece of track: a colour strip, a tile, or the walls and the finish.
    void CreateNextPlatform();

    // The level as built, for the HUD and for tests.
    const LevelConfiguration* CurrentLevelConfigs() const;
    const std::vector<PlatformParamsConfiguration>& PlatformPlan() const { return listPlatformParamConfig; }
    const std::vector<MaterialParamsConfiguration>& BallMaterials() const {
        return listMaterialParamsConfiguration;
    }
    const PlayerParamsConfiguration* PlayerParams() const { return playerParams.get(); }
    float FinishZ() const { return finishZ; }
    int32_t WallAmount() const { return wallAmount; }
    const Engine::Vector3& NextPlatformPosition() const { return nextPlatformPos; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetIngameState(Velmora::IngameState state);
    void PlayingGame();
    // The level's music, at once when it is ready; otherwise from the frame it is, provided
    // the ball is still rolling then (a run that burst or ended meanwhile goes without it).
    void PlayBackgroundMusic();
    Engine::Task CRPlayingMusicWhenReady();
    Engine::Task CRShowingViewWithDelay(ViewType viewType, float delay);
    void ShowViewAfter(ViewType viewType, float delay) { StartTask(CRShowingViewWithDelay(viewType, delay)); }
    void EndRun(float endgameDelay);

    // Level start, in its steps.
    void StartLevel();
    void BuildLevel(const LevelConfiguration& config);
    void BuildPlatformPlan(const LevelConfiguration& config);
    void PlaceColorPlatform();
    void PlaceTile();
    void PlaceWallsAndFinish();
    Engine::GameObject* ConfettiObject() const;

    static inline Engine::Ref<IngameManager> instance;

    Settings settings;
    int32_t currentLevel = 0;
    bool isRevived = false;
    Velmora::IngameState ingameState = Velmora::IngameState::Ingame_GameOver;
    std::optional<size_t> currentLevelConfigIndex;
    std::vector<PlatformParamsConfiguration> listPlatformParamConfig;
    std::vector<MaterialParamsConfiguration> listMaterialParamsConfiguration;
    std::shared_ptr<PlayerParamsConfiguration> playerParams;
    std::string backgroundMusicName;
    std::optional<ColorConfiguration> colorConfiguration;
    Engine::Vector3 nextPlatformPos = Engine::Vec3::Zero;
    Engine::Vector3 platformSize = Engine::Vec3::Zero;
    float finishZ = 0.0f;
    int32_t platformParamIndex = -1;
    int32_t colorConfigIndex = 0;
    int32_t platformAmountCount = 0;
    int32_t wallAmount = 0;
};

} // namespace Velmora
