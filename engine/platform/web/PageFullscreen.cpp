#include "engine/platform/web/PageFullscreen.h"

#include "engine/platform/sdl/SdlWindow.h"

#include <emscripten.h>

namespace {

// SDL follows the canvas' laid-out size on the window's resize event; a change of full screen
// or of the canvas alone sends none, so the page sends one.
// clang-format off
EM_JS(void, FollowCanvasSize, (), {
    const resized = () => { window.dispatchEvent(new Event("resize")); };
    const observer = new ResizeObserver(resized);
    observer.observe(Module.canvas);
    document.addEventListener("fullscreenchange", resized);
    Module.velmoraFullscreen = { observer: observer, resized: resized };
});
EM_JS(void, StopFollowingCanvasSize, (), {
    const state = Module.velmoraFullscreen;
    state.observer.disconnect();
    document.removeEventListener("fullscreenchange", state.resized);
    delete Module.velmoraFullscreen;
});
EM_JS(void, TogglePageFullscreen, (), {
    if (document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
    } else if (document.fullscreenEnabled) {
        // A browser that refuses (no gesture lately, a frame that may not) leaves the page as it is.
        Module.canvas.parentElement.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
    }
});
// clang-format on

} // namespace

namespace Engine {

PageFullscreen::PageFullscreen(SdlWindow& pageWindow) : window(pageWindow) {
    FollowCanvasSize();
    window.SetFullscreenToggle([] { TogglePageFullscreen(); });
}

PageFullscreen::~PageFullscreen() {
    window.SetFullscreenToggle(nullptr);
    StopFollowingCanvasSize();
}

} // namespace Engine
