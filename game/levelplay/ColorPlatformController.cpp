/*
 * Each frame a strip looks for the player in a thin box at its own position, recolours the player
 * on first contact, and once left behind requests the next piece of track and deactivates itself.
 */
#include "game/levelplay/ColorPlatformController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/levelplay/IngameManager.h"
#include "game/levelplay/TrackDistance.h"
#include "game/player/PlayerController.h"

namespace Velmora {
namespace {

// The strip's detection box: the track's width, high enough for any ball, thin along z.
constexpr Engine::Vector3 detectionHalfExtents{5.0f, 5.0f, 0.1f};

} // namespace

void ColorPlatformController::Update() {
    Engine::Physics::OverlapBox(Object().Position(), detectionHalfExtents, Engine::IdentityRotation,
                                playerLayerMask, found);
    // A crossing can last several frames; the flag limits it to one recolouring.
    if (!found.empty() && !isCollidedWithPlayer) {
        isCollidedWithPlayer = true;
        PlayerController* player = PlayerController::Instance();
        const Engine::SpriteRenderer* renderer = spriteRenderer.Get();
        if (player != nullptr && renderer != nullptr) {
            player->SwitchColor(renderer->GetColor());
        }
    }
    if (IsBehindPlayer(Object(), RecycleDistance)) {
        // Reset before deactivation, so the strip can recolour the player again at its next
        // placement.
        isCollidedWithPlayer = false;
        if (IngameManager* flow = IngameManager::Instance()) {
            flow->CreateNextPlatform();
        }
        Object().SetActive(false);
    }
}

} // namespace Velmora
