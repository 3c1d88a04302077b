#include "game/player/CameraController.h"

#include "engine/core/EventLog.h"
#include "game/common/Singleton.h"

namespace Velmora {

void CameraController::Awake() {
    ClaimSceneInstance(instance, *this, GetRuntime());
}

void CameraController::OnDestroy() {
    ReleaseSceneInstance(instance, *this);
}

void CameraController::Shake() {
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("camera_shake");
    }
}

} // namespace Velmora
