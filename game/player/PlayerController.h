#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/Task.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/IngameState.h"
#include "game/common/PlayerState.h"
#include "game/common/RunView.h"
#include "game/player/KeySteering.h"
#include "game/player/PlayerParamsConfiguration.h"
#include "game/player/PlayerVibration.h"

#include <memory>
#include <vector>

namespace Velmora {

// The player's ball. It rolls forward on its own, follows the finger's sideways motion within
// the track (or the keys and a game controller while no finger is down), and every frame asks what it
// touches: a moving obstacle, the first wall's trigger, a brick, the finish line. Its size is its health:
// builder balls grow it one step, every hit shrinks it one step, and at the minimum it bursts. It follows the
// game flow's state changes and announces what happens to it; it never calls the flow.
class PlayerController : public Engine::Behaviour<PlayerController>, public RunningBall {
public:
    struct Parts {
        Engine::Ref<Engine::MeshRenderer> meshRenderer;
        Engine::Ref<Engine::ParticleSystem> explodedEffect;
        Engine::Ref<Engine::ParticleSystem> debrisEffect;
        uint32_t obstacleLayerMask = 0;
        uint32_t firstWallLayerMask = 0;
        uint32_t brickLayerMask = 0;
        uint32_t finishLineLayerMask = 0;
    };

    PlayerController() = default;
    explicit PlayerController(Parts editorParts) : parts(editorParts) {}

    // The frame time the steering gain is tuned for, the game's 60 frames a second: a frame's
    // sideways step is the finger's travel in it (in world units, FingerWorldPerPixel) × the
    // steering speed × this step.
    static constexpr float SteeringReferenceStep = 1.0f / 60.0f;

    static PlayerController* Instance() { return instance.Get(); }
    static inline Engine::StaticEvent<Velmora::PlayerState> PlayerStateChanged;
    // The ball burst, after its own reaction (state, control, sound, screenshot, shake).
    static inline Engine::StaticEvent<> BallBurst;
    // The ball reached the finish line and rolls out; control has stopped.
    static inline Engine::StaticEvent<> ReachedFinishLine;

    Velmora::PlayerState PlayerState() const override { return playerState; }
    Engine::Vector3 WorldPosition() const override;

    // Keeps the reference for the rest of the level.
    void SetPlayerParams(std::shared_ptr<const PlayerParamsConfiguration> playerParams) {
        playerParamsConfig = std::move(playerParams);
    }
    const PlayerParamsConfiguration* PlayerParams() const { return playerParamsConfig.get(); }
    void SetKeySteering(const KeySteeringSettings& settings) { keySteering = settings; }
    void SetVibration(const VibrationSettings& settings) { vibration = settings; }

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
    float MovementSpeed() const { return movementSpeed; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr float sizeStep = 0.1f;
    static constexpr float burstScale = 1.05f;
    static constexpr float colorSwitchingTime = 0.25f;
    static constexpr float trackHalfWidth = 5.0f;
    static constexpr float obstacleCoolDown = 0.15f;
    static constexpr float reviveStandStill = 0.5f;
    static constexpr float finishRollOut = 5.0f;

    void SetPlayerState(Velmora::PlayerState state);
    void IngameManager_IngameStateChanged(IngameState state, bool isRevived);
    void PlayerLiving(bool isRevived);
    void PlayerCompletedLevel();
    // Living, and input, motion and touches not suspended.
    bool InControl() const;
    // Suspends input, motion and touches; ends the drag in progress.
    void StopControl();
    void ReadFinger();
    void Move(float dt);
    // What the ball touches on the layers of mask: a sphere as wide as the visible ball.
    const std::vector<Engine::Collider*>& TouchQuery(uint32_t mask);
    void CheckObstacles();
    void CheckFirstWall();
    void CheckBricks();
    void CheckFinishLine();
    Engine::Task CRCollidingObstacle();
    Engine::Task CRHandlingActionsAfterRevived();
    // The roll-out after the finish line, braking to rest at restZ.
    Engine::Task CRHanldingActionsReachedFinishLine(float restZ);
    void ChangeSize(float step);
    void SeatMesh();
    void Burst();
    Engine::Task CRSwitchingColor(Engine::Color newColor);

    static inline Engine::Ref<PlayerController> instance;

    Parts parts;
    Velmora::PlayerState playerState = Velmora::PlayerState::Player_Prepare;
    std::shared_ptr<const PlayerParamsConfiguration> playerParamsConfig;
    Engine::Ref<Engine::GameObject> currentDetectedWall;
    Engine::Vector3 localEulerAngles = Engine::Vec3::Zero;
    float firstX = 0.0f;          // the finger's screen x at the previous frame of the drag
    float xMovementAmount = 0.0f; // its travel in world units in the last frame of the drag
    float keysSideways = 0.0f;    // the keys' and controllers' steering this frame, -1 .. 1
    KeySteeringSettings keySteering;
    VibrationSettings vibration;
    float movementSpeed = 0.0f;
    bool isStopControl = false;
    bool isPressed = false;
    bool isCollidedObstacle = false;
    std::vector<Engine::Collider*> touching; // reused by every query
};

} // namespace Velmora
