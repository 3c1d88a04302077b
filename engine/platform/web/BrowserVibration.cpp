#include "engine/platform/web/BrowserVibration.h"

#include <emscripten.h>

namespace Engine {

// clang-format off
EM_JS(void, VibrateInBrowser, (int milliseconds), {
    // What was asked for, for the page's test, which has no motor to feel.
    const asked = Module.velmoraVibrations || {count: 0, last: 0};
    Module.velmoraVibrations = {count: asked.count + 1, last: milliseconds};
    if (navigator.vibrate && navigator.userActivation && navigator.userActivation.hasBeenActive) {
        navigator.vibrate(milliseconds);
    }
});
// clang-format on

void BrowserVibration::Vibrate(std::chrono::milliseconds length) {
    VibrateInBrowser(static_cast<int>(length.count()));
}

} // namespace Engine
