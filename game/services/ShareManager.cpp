#include "game/services/ShareManager.h"

#include "engine/core/EventLog.h"

namespace Velmora {

void ShareManager::CreateScreenshot() {
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("screenshot");
    }
}

} // namespace Velmora
