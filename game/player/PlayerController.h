#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/Task.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/levelplay/LevelConfiguration.h"
#include "game/player/PlayerState.h"

#include <memory>

namespace Velmora {

// The player's ball: its state, the level's speeds, and its size and colour. The ball's size
// is its health: builder balls grow it one step, every hit shrinks it one step, and at the
// minimum it bursts. (Steering, motion and the touch queries come with the player's
// controls.)
class PlayerController : public Engine::Behaviour<PlayerController> {
public:
    struct Parts {
        Engine::Ref<Engine::MeshRenderer> meshRenderer;
        Engine::Ref<Engine::ParticleSystem> explodedEffect;
        Engine::Ref<Engine::ParticleSystem> debrisEffect;
    };

    PlayerController() = default;
    explicit PlayerController(Parts editorParts) : parts(editorParts) {}

    static PlayerController* Instance() { return instance.Get(); }
    static inline Engine::StaticEvent<Velmora::PlayerState> PlayerStateChanged;

    Velmora::PlayerState PlayerState() const { return playerState; }

    // Keeps the reference for the rest of the level.
    void SetPlayerParams(std::shared_ptr<const PlayerParamsConfiguration> playerParams) {
        playerParamsConfig = std::move(playerParams);
    }
    const PlayerParamsConfiguration* PlayerParams() const { return playerParamsConfig.get(); }

    // One size step larger, with sound and the grow effect.
    void OnPlayerScaleUp();
    // One size step smaller; at the minimum size the ball bursts.
    void OnPlayerScaleDown(bool isPlaySound);
    // Plays the colour sound and blends the ball to newColor over 0.25 s.
    void SwitchColor(const Engine::Color& newColor);
    // The ball's size: the x scale of its mesh.
    float MeshScale() const;
    // The ball's colour right now (mid-blend during a colour change).
    Engine::Color BallColor() const;
    // The ball burst: state, control, sound.
    void PlayerDied();

    bool IsStopControl() const { return isStopControl; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static constexpr float sizeStep = 0.1f;
    static constexpr float burstScale = 1.05f;
    static constexpr float colorSwitchingTime = 0.25f;

    void SetPlayerState(Velmora::PlayerState state);
    void ChangeSize(float step);
    void SeatMesh();
    void Burst();
    Engine::Task CRSwitchingColor(Engine::Color newColor);

    static inline Engine::Ref<PlayerController> instance;

    Parts parts;
    Velmora::PlayerState playerState = Velmora::PlayerState::Player_Prepare;
    std::shared_ptr<const PlayerParamsConfiguration> playerParamsConfig;
    bool isStopControl = false;
};

} // namespace Velmora
