#include "game/services/ServicesManager.h"

#include "game/common/Singleton.h"

namespace Velmora {

void ServicesManager::Awake() {
    ClaimAppInstance(instance, *this, GetRuntime());
}

} // namespace Velmora
