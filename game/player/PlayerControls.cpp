// The controls half of the player's ball: state, finger, motion, touch queries and the
// timed sequences of its life.
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/SteeringInput.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/common/Singleton.h"
#include "game/player/BrickWall.h"
#include "game/player/EffectManager.h"
#include "game/player/FingerTravel.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSounds.h"
#include "game/services/ServicesManager.h"

#include <algorithm>

namespace Velmora {

void PlayerController::Awake() {
    ClaimSceneInstance(instance, *this, GetRuntime());
    Publish(*this);
}

void PlayerController::OnDestroy() {
    ReleaseSceneInstance(instance, *this);
    Withdraw(*this);
}

Engine::Vector3 PlayerController::WorldPosition() const {
    return Object().Position();
}

void PlayerController::OnEnable() {
    IngameEvents::IngameStateChanged.Subscribe(
        Engine::StaticEvent<IngameState, bool>::Bind<&PlayerController::IngameManager_IngameStateChanged>(
            this));
}

void PlayerController::OnDisable() {
    IngameEvents::IngameStateChanged.Unsubscribe(
        Engine::StaticEvent<IngameState, bool>::Bind<&PlayerController::IngameManager_IngameStateChanged>(
            this));
}

void PlayerController::Start() {
    SetPlayerState(PlayerState::Player_Prepare);
    movementSpeed = 0.0f;
    StopControl();
    if (Engine::ParticleSystem* explosion = parts.explodedEffect.Get()) {
        explosion->Object().SetActive(false);
    }
    if (Engine::MeshRenderer* mesh = parts.meshRenderer.Get()) {
        localEulerAngles = mesh->Object().LocalEulerAngles();
    }
    // The ball starts three silent steps larger than its editor size.
    for (int step = 0; step < 3; ++step) {
        ChangeSize(sizeStep);
    }
}

void PlayerController::IngameManager_IngameStateChanged(IngameState state, bool isRevived) {
    if (state == IngameState::Ingame_Playing) {
        PlayerLiving(isRevived);
    } else if (state == IngameState::Ingame_CompleteLevel) {
        PlayerCompletedLevel();
    }
}

void PlayerController::PlayerLiving(bool isRevived) {
    SetPlayerState(PlayerState::Player_Living);
    if (isRevived) {
        // The speed stays what it was at the death (doubled after the first wall).
        StartTask(CRHandlingActionsAfterRevived());
        return;
    }
    isStopControl = false;
    movementSpeed = playerParamsConfig ? playerParamsConfig->PlayerMovementSpeed() : 0.0f;
}

void PlayerController::PlayerCompletedLevel() {
    SetPlayerState(PlayerState::Player_CompletedLevel);
    ServicesManager::Share().CreateScreenshot();
}

bool PlayerController::InControl() const {
    return playerState == PlayerState::Player_Living && !isStopControl;
}

void PlayerController::StopControl() {
    isStopControl = true;
    // A drag in progress ends with control: a finger lifted while the ball is dead or rolling
    // out must not leave its last travel to steer a revived ball.
    xMovementAmount = 0.0f;
    isPressed = false;
    keysSideways = 0.0f;
}

void PlayerController::Update() {
    if (!InControl()) {
        return;
    }
    ReadFinger();
    Move(Time().DeltaTime());
    // One outcome a frame: once a check has burst the ball or finished the level, the checks
    // after it do nothing.
    for (const auto check : {&PlayerController::CheckObstacles, &PlayerController::CheckFirstWall,
                             &PlayerController::CheckBricks, &PlayerController::CheckFinishLine}) {
        if (!InControl()) {
            return;
        }
        (this->*check)();
    }
}

void PlayerController::ReadFinger() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    // Steering follows the finger's travel on the screen between frames, not where it is, nor
    // where that point lies in a world the following camera moves through.
    const float fingerX = Engine::Input::PointerPosition().x;
    if (Engine::Input::PointerDown()) {
        isPressed = true;
        firstX = fingerX;
    } else if (Engine::Input::PointerHeld() && isPressed) {
        xMovementAmount = (fingerX - firstX) * FingerWorldPerPixel(*camera, Engine::Input::ScreenSize());
        firstX = fingerX;
    }
    if (Engine::Input::PointerUp()) {
        xMovementAmount = 0.0f;
        isPressed = false;
    }
    // A finger held down steers alone: keys held at the same time would fight it.
    keysSideways = isPressed ? 0.0f : Engine::SteeringInput::Current().Sideways();
}

void PlayerController::Move(float dt) {
    const float steering = playerParamsConfig ? playerParamsConfig->PlayerSteeringSpeed() : 0.0f;
    const Engine::Vector3 position = Object().Position();
    // The finger's travel is already this frame's share of the swipe: scaled by a fixed step,
    // not by the frame's delta, a swipe carries the ball as far at 30 frames a second as at 144.
    // A paused game (no time passing) steers nothing.
    const float steeringStep = dt > 0.0f ? SteeringReferenceStep : 0.0f;
    // Held keys steer at a speed: their step follows the frame's delta.
    const float keysStep = keysSideways * 2.0f * trackHalfWidth / keySteering.crossingSeconds * dt;
    Object().SetPosition({Engine::Clamp(position.x + xMovementAmount * steering * steeringStep + keysStep,
                                        -trackHalfWidth, trackHalfWidth),
                          position.y, position.z + movementSpeed * dt});
    // The roll follows the steering speed, not the forward speed.
    localEulerAngles.x += steering * 15.0f * dt;
    if (Engine::MeshRenderer* mesh = parts.meshRenderer.Get()) {
        mesh->Object().SetLocalEulerAngles(localEulerAngles);
    }
}

const std::vector<Engine::Collider*>& PlayerController::TouchQuery(uint32_t mask) {
    touching.clear();
    if (const Engine::MeshRenderer* mesh = parts.meshRenderer.Get()) {
        // Position and radius are read again for every query: a size step changes the next.
        Engine::Physics::OverlapSphere(mesh->Object().Position(), mesh->WorldBounds().Extents().x, mask,
                                       touching);
    }
    return touching;
}

void PlayerController::CheckObstacles() {
    const auto& found = TouchQuery(parts.obstacleLayerMask);
    if (found.empty() || isCollidedObstacle) {
        return;
    }
    isCollidedObstacle = true;
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->PlayScaleDownEffect(BallColor(),
                                     found.front()->ClosestPoint(parts.meshRenderer->Object().Position()));
    }
    StartTask(CRCollidingObstacle());
}

void PlayerController::CheckFirstWall() {
    const auto& found = TouchQuery(parts.firstWallLayerMask);
    if (found.empty()) {
        return;
    }
    // Doubled once per level: the trigger switches itself off; it holds through a revive.
    movementSpeed = 2.0f * (playerParamsConfig ? playerParamsConfig->PlayerMovementSpeed() : 0.0f);
    if (BrickWall* wall = found.front()->Object().Root().GetComponent<BrickWall>()) {
        wall->ActiveFirstWall(false);
    }
}

void PlayerController::CheckBricks() {
    const auto& found = TouchQuery(parts.brickLayerMask);
    if (found.empty()) {
        return;
    }
    Engine::Collider& brick = *found.front();
    Engine::GameObject& wall = brick.Object().Root();
    if (currentDetectedWall == &wall) {
        return; // a wall is paid for once, also its flying bricks
    }
    PlayPlayerSound(&SoundService::PlayerSmashedWall);
    VibrateWithSound(vibration.wallSmashMilliseconds);
    currentDetectedWall = &wall;
    if (BrickWall* controller = wall.GetComponent<BrickWall>()) {
        controller->HandleExplosion(brick.Object());
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->PlayScaleDownEffect(BallColor(),
                                     brick.ClosestPoint(parts.meshRenderer->Object().Position()));
    }
    OnPlayerScaleDown(false);
}

void PlayerController::CheckFinishLine() {
    const auto& found = TouchQuery(parts.finishLineLayerMask);
    if (found.empty()) {
        return;
    }
    // The finish line lies over the whole finish platform: the roll-out comes to rest before
    // the line's far end (looked for no farther than an unbraked roll-out would go), the
    // ball's front a radius short of it, so the ball stays on the platform. The radius is the
    // x half-size, which the roll leaves alone.
    const Engine::Vector3 position = Object().Position();
    const Engine::Vector3 unbrakedEnd = position + Engine::Vec3::Forward * (movementSpeed * finishRollOut);
    const float farEnd = found.front()->ClosestPoint(unbrakedEnd).z;
    const float radius = parts.meshRenderer ? parts.meshRenderer->WorldBounds().Extents().x : 0.0f;
    StopControl();
    StartTask(CRHanldingActionsReachedFinishLine(farEnd - 2.0f * radius));
    ReachedFinishLine.Raise();
}

Engine::Task PlayerController::CRCollidingObstacle() {
    OnPlayerScaleDown(true);
    co_await Engine::WaitForSeconds(obstacleCoolDown);
    isCollidedObstacle = false;
}

Engine::Task PlayerController::CRHandlingActionsAfterRevived() {
    if (Engine::MeshRenderer* mesh = parts.meshRenderer.Get()) {
        mesh->Object().SetActive(true);
    }
    if (Engine::ParticleSystem* explosion = parts.explodedEffect.Get()) {
        explosion->Object().SetActive(false);
    }
    for (int step = 0; step < 3; ++step) {
        ChangeSize(sizeStep);
    }
    // Living but standing still where it burst, touching nothing, for a moment.
    co_await Engine::WaitForSeconds(reviveStandStill);
    isStopControl = false;
}

Engine::Task PlayerController::CRHanldingActionsReachedFinishLine(float restZ) {
    float timeCount = finishRollOut;
    // Braking evenly from the speed it came with, to come to rest at restZ (no farther on when
    // it is there already); the roll slows with it.
    const float startZ = Object().Position().z;
    const float room = std::max(restZ - startZ, 0.0f);
    const float brakingTime = movementSpeed > 0.0f ? 2.0f * room / movementSpeed : 0.0f;
    float braked = 0.0f;
    for (bool resumed = false;; resumed = true) {
        if (resumed && timeCount <= 0.0f) {
            co_return;
        }
        const float dt = Time().DeltaTime();
        timeCount -= dt;
        braked = std::min(braked + dt, brakingTime);
        const float speedLeft = brakingTime > 0.0f ? 1.0f - braked / brakingTime : 0.0f;
        const Engine::Vector3 position = Object().Position();
        const float z = startZ + room * (1.0f - speedLeft * speedLeft);
        Object().SetPosition({Engine::Clamp(position.x, -trackHalfWidth, trackHalfWidth), position.y, z});
        if (Engine::MeshRenderer* mesh = parts.meshRenderer.Get(); mesh != nullptr && movementSpeed > 0.0f) {
            // The roll keeps to the way covered: steering degrees for each second's way at the
            // speed the ball came with.
            const float steering = playerParamsConfig ? playerParamsConfig->PlayerSteeringSpeed() : 0.0f;
            const float roll = steering * (z - position.z) / movementSpeed;
            mesh->Object().SetLocalEulerAngles(mesh->Object().LocalEulerAngles() +
                                               Engine::Vector3(roll, 0.0f, 0.0f));
        }
        co_await Engine::NextFrame();
    }
}

} // namespace Velmora
