/*
 * Two pieces of code move the camera: the follow in LateUpdate, which works only while the player
 * is living, and the shake task. PlayerDied changes the state before it calls Shake, so the follow
 * is already idle and doesn't overwrite the shaken positions. The follow depends on the offset
 * that Start measures from the player.
 */
#include "game/player/CameraController.h"

#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/SmoothDamp.h"
#include "engine/render/Camera.h"
#include "game/common/Singleton.h"
#include "game/player/PlayerController.h"

namespace Velmora {

void CameraController::Awake() {
    ClaimSceneInstance(instance, *this, GetRuntime());
    // A depth mode already set on the camera is kept; only None is replaced.
    if (Engine::Camera* camera = Object().GetComponent<Engine::Camera>();
        camera != nullptr && camera->GetDepthTextureMode() == Engine::DepthTextureMode::None) {
        camera->SetDepthTextureMode(Engine::DepthTextureMode::Depth);
    }
}

void CameraController::OnDestroy() {
    ReleaseSceneInstance(instance, *this);
}

void CameraController::Start() {
    if (const PlayerController* player = PlayerController::Instance()) {
        // Without a player here the offset stays zero, and the follow would aim at the ball's own
        // x and z.
        offset = Object().Position() - player->Object().Position();
    }
}

void CameraController::LateUpdate() {
    const PlayerController* player = PlayerController::Instance();
    if (player == nullptr || player->PlayerState() != PlayerState::Player_Living) {
        return;
    }
    const Engine::Vector3 ball = player->Object().Position();
    const Engine::Vector3 current = Object().Position();
    // The target keeps the camera's own height, so the smoothing never moves it up or down.
    const Engine::Vector3 target{ball.x + offset.x, current.y, ball.z + offset.z};
    Object().SetPosition(
        Engine::SmoothDamp(current, target, velocity, settings.smoothTime, Time().DeltaTime()));
}

void CameraController::Shake() {
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("camera_shake");
    }
    StartTask(CRSharking());
}

Engine::Task CameraController::CRSharking() {
    co_await Engine::WaitForSeconds(shakeDelay);
    // Read after the delay and kept fixed: every displacement starts from this point, so they
    // don't add up.
    const Engine::Vector3 originalPos = Object().Position();
    float shakeDurationTemp = settings.shakeDuration;
    while (shakeDurationTemp > 0.0f) {
        // Across and up or down, never along the track.
        const Engine::Vector3 r = Engine::Random::InsideUnitSphere();
        Object().SetPosition({originalPos.x + r.x * settings.shakeAmount,
                              originalPos.y + r.y * settings.shakeAmount, originalPos.z});
        // With the default settings 0.5 is used up at 1.5 per second, about 0.33 s of shaking.
        shakeDurationTemp -= Time().DeltaTime() * settings.decreaseFactor;
        co_await Engine::NextFrame();
    }
    Object().SetPosition(originalPos);
}

} // namespace Velmora
