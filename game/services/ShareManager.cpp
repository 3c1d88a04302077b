#include "game/services/ShareManager.h"

#include "engine/core/EventLog.h"

namespace Velmora {

void ShareManager::CreateScreenshot() {
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("screenshot");
    }
}

// The share sheet comes with the sharing backend; until then the request is announced as it
// would be offered.
void ShareManager::ShareScreenshot() {
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("share", {{"subject", shareSubject}, {"text", shareText + " " + appUrl}});
    }
}

} // namespace Velmora
