#include "engine/platform/web/BrowserUrlOpener.h"

#include <emscripten.h>

#include <string>

namespace Engine {

// clang-format off
// noopener: the store's page gets no handle on the game's (and so window.open returns nothing
// to tell whether a tab opened: a blocked pop-up is the browser's to report).
EM_JS(void, OpenInNewTab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on

bool BrowserUrlOpener::Hand(std::string_view url) {
    OpenInNewTab(std::string(url).c_str());
    return true;
}

} // namespace Engine
