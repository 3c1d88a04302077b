#include "game/services/StorePage.h"

#include "engine/platform/UrlOpener.h"
#include "game/services/ServicesManager.h"

namespace Velmora {

void OpenStorePage() {
    const std::string& url = ServicesManager::Share().AppUrl();
    if (url.empty()) {
        return;
    }
    // A store page that cannot be opened is said by the opener itself; the button has nothing
    // more to show.
    static_cast<void>(Engine::UrlOpener::Current().Open(url));
}

} // namespace Velmora
