#include "game/screens/ViewManager.h"

#include "engine/core/EventLog.h"
#include "game/common/Singleton.h"

#include <string>

namespace Velmora {

void ViewManager::Awake() {
    ClaimAppInstance(instance, *this, GetRuntime());
}

void ViewManager::OnShowView(ViewType viewType) {
    currentView = viewType;
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("view_shown", {{"view", std::string(ToString(viewType))}});
    }
}

} // namespace Velmora
