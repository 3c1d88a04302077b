// The size and colour half of the player's ball.
#include "game/player/PlayerController.h"

#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "game/player/CameraController.h"
#include "game/player/EffectManager.h"
#include "game/player/PlayerSounds.h"
#include "game/services/ServicesManager.h"

#include <string>

namespace Velmora {

void PlayerController::SetPlayerState(Velmora::PlayerState state) {
    if (state == playerState) {
        return;
    }
    playerState = state;
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("player_state", {{"state", std::string(ToString(state))}});
    }
    PlayerStateChanged.Raise(state);
}

float PlayerController::MeshScale() const {
    const Engine::MeshRenderer* mesh = parts.meshRenderer.Get();
    return mesh != nullptr ? mesh->Object().LocalScale().x : 0.0f;
}

Engine::Color PlayerController::BallColor() const {
    const Engine::MeshRenderer* mesh = parts.meshRenderer.Get();
    return mesh != nullptr && mesh->GetMaterial() ? mesh->GetMaterial()->GetMainColor()
                                                  : Engine::Colors::White;
}

void PlayerController::SeatMesh() {
    // The ball's bottom stays on the track whatever its size. Seated by its true radius (the
    // mesh's own half-height at its scale, the sphere centred on its pivot): the world box of a
    // rolled ball is up to 1.41 times as tall, and seating by it would lift the ball off the track.
    Engine::MeshRenderer* mesh = parts.meshRenderer.Get();
    const float radius = mesh->GetMesh() != nullptr
                             ? mesh->GetMesh()->LocalBounds().Extents().y * mesh->Object().LocalScale().y
                             : 0.0f;
    mesh->Object().SetLocalPosition({0.0f, radius, 0.0f});
}

void PlayerController::ChangeSize(float step) {
    Engine::MeshRenderer* mesh = parts.meshRenderer.Get();
    if (mesh == nullptr) {
        return;
    }
    mesh->Object().SetLocalScale(mesh->Object().LocalScale() + Engine::Vector3(step));
    SeatMesh();
}

void PlayerController::OnPlayerScaleUp() {
    ChangeSize(sizeStep);
    PlayPlayerSound(&SoundService::PlayerScaleUp);
    if (EffectManager* effects = EffectManager::Instance()) {
        const Engine::MeshRenderer* mesh = parts.meshRenderer.Get();
        effects->PlayScaleUpEffect(BallColor(),
                                   mesh != nullptr ? mesh->Object().LocalPosition() : Engine::Vec3::Zero);
    }
}

void PlayerController::OnPlayerScaleDown(bool isPlaySound) {
    ChangeSize(-sizeStep);
    if (isPlaySound) {
        PlayPlayerSound(&SoundService::PlayerScaleDown);
    }
    // Halfway between two steps, so the float error of repeated steps never decides.
    if (MeshScale() > burstScale) {
        return;
    }
    Burst();
}

void PlayerController::Burst() {
    if (Engine::MeshRenderer* mesh = parts.meshRenderer.Get()) {
        mesh->Object().SetActive(false);
    }
    Engine::ParticleSystem* explosion = parts.explodedEffect.Get();
    if (explosion != nullptr) {
        explosion->Object().SetActive(true);
    }
    if (Engine::ParticleSystem* debris = parts.debrisEffect.Get()) {
        const Engine::Color color = BallColor();
        debris->SetStartColor(color);
        debris->SetTrailColorOverLifetime(color);
        debris->SetTrailColorOverTrail(color);
    }
    if (explosion != nullptr) {
        explosion->Play();
    }
    PlayerDied();
    VibrateWithSound(vibration.burstMilliseconds);
    BallBurst.Raise();
}

void PlayerController::PlayerDied() {
    SetPlayerState(PlayerState::Player_Died);
    StopControl();
    PlayPlayerSound(&SoundService::PlayerDied);
    ServicesManager::Share().CreateScreenshot();
    if (CameraController* camera = CameraController::Instance()) {
        camera->Shake();
    }
}

void PlayerController::SwitchColor(const Engine::Color& newColor) {
    PlayPlayerSound(&SoundService::PlayerChangedColor);
    StartTask(CRSwitchingColor(newColor));
}

Engine::Task PlayerController::CRSwitchingColor(Engine::Color newColor) {
    const Engine::Color startColor = BallColor();
    float t = 0.0f;
    while (t < colorSwitchingTime) {
        t += Time().DeltaTime();
        if (Engine::MeshRenderer* mesh = parts.meshRenderer.Get(); mesh != nullptr && mesh->GetMaterial()) {
            // The factor is limited to 1, so the last step lands exactly on the new colour.
            mesh->GetMaterial()->SetMainColor(Engine::Lerp(startColor, newColor, t / colorSwitchingTime));
        }
        co_await Engine::NextFrame();
    }
}

} // namespace Velmora
