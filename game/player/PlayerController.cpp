#include "game/player/PlayerController.h"

#include "game/common/Singleton.h"

namespace Velmora {

void PlayerController::Awake() {
    ClaimSceneInstance(instance, *this, GetRuntime());
}

void PlayerController::OnDestroy() {
    ReleaseSceneInstance(instance, *this);
}

} // namespace Velmora
