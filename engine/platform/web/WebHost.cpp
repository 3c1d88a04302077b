#include "engine/platform/web/WebHost.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <string>

namespace Engine {

namespace {
constexpr const char* canvasTarget = "#canvas";
} // namespace

// clang-format off
EM_JS(int, PageHasFocus, (), {
    return document.hasFocus() ? 1 : 0;
});
// clang-format on

WebHost::WebHost(Runtime& gameRuntime, WindowedHost& canvas)
    : runtime(gameRuntime), host(canvas), textBox(canvas.Typing()), fullscreen(canvas.Window()),
      timing(FrameTiming::Clock::now()) {
    // The page's focus and the tab's visibility come straight from the browser, not through the
    // window's events: a hidden tab gets no animation frames, so its events would wait until it
    // shows again, and the page's own focus is the one that counts here.
    host.Window().SetBackgroundObserver(nullptr);
    focused = PageHasFocus() != 0;
    emscripten_set_visibilitychange_callback(
        this, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* event, void* self) -> EM_BOOL {
            auto* webHost = static_cast<WebHost*>(self);
            webHost->hidden = event->hidden != 0;
            webHost->FollowAway();
            return EM_FALSE;
        });
    const auto onFocus = [](int eventType, const EmscriptenFocusEvent*, void* self) -> EM_BOOL {
        auto* webHost = static_cast<WebHost*>(self);
        webHost->focused = eventType == EMSCRIPTEN_EVENT_FOCUS;
        webHost->FollowAway();
        return EM_FALSE;
    };
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onFocus);
    // Returning true prevents the default, without which the browser never gives the context
    // back. The objects are made again in the next animation frame, not inside the event.
    emscripten_set_webglcontextlost_callback(canvasTarget, this, EM_FALSE,
                                             [](int, const void*, void* self) -> EM_BOOL {
                                                 auto* webHost = static_cast<WebHost*>(self);
                                                 webHost->contextLost = true;
                                                 webHost->contextRestored = false;
                                                 webHost->FollowAway();
                                                 return EM_TRUE;
                                             });
    emscripten_set_webglcontextrestored_callback(canvasTarget, this, EM_FALSE,
                                                 [](int, const void*, void* self) -> EM_BOOL {
                                                     static_cast<WebHost*>(self)->contextRestored = true;
                                                     return EM_TRUE;
                                                 });
}

WebHost::~WebHost() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextlost_callback(canvasTarget, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(canvasTarget, nullptr, EM_FALSE, nullptr);
}

void WebHost::Start(InputBackend* framePointer, std::function<void()> onStopped) {
    pointer = framePointer;
    stopped = std::move(onStopped);
    // The first frame takes 1/60 s, as on the desktop.
    timing = FrameTiming(FrameTiming::Clock::now());
    firstFrame = true;
    emscripten_request_animation_frame_loop(
        [](double, void* self) -> EM_BOOL {
            return static_cast<WebHost*>(self)->AnimationFrame() ? EM_TRUE : EM_FALSE;
        },
        this);
}

void WebHost::FollowAway() {
    const bool nowAway = hidden || !focused || contextLost;
    if (nowAway == away) {
        return;
    }
    away = nowAway;
    host.SetAway(away);
    if (!away) {
        resuming = true;
    }
}

bool WebHost::AnimationFrame() {
    host.Window().PumpEvents();
    if (contextRestored) {
        contextRestored = false;
        contextLost = false;
        try {
            host.RecreateGpuResources();
        } catch (const std::exception& error) {
            ReportError(std::string("the WebGL context came back, but its shaders cannot be built: ") +
                        error.what());
            return false;
        }
        FollowAway();
    }
    if (away) {
        return true;
    }
    const FrameTiming::Clock::time_point now = FrameTiming::Clock::now();
    if (resuming) {
        timing.Resume(now);
        resuming = false;
    } else if (firstFrame) {
        firstFrame = false;
    } else if (!timing.CallIsDue(nextStart, now)) {
        return true;
    } else {
        timing.BeginFrame(now);
    }
    textBox.Poll();
    host.DrawFrame(pointer, timing.FrameSeconds());
    textBox.Follow();
    if (runtime.ContentFailure()) {
        if (stopped) {
            stopped();
        }
        return false;
    }
    // The browser calls at the display's refresh, whatever its rate: the pacer keeps the
    // game's rate below it.
    timing.FollowRate(runtime.GetClock().TargetFrameRate(), [](int) { return false; });
    nextStart = timing.NextFrameStart(FrameTiming::Clock::now());
    return true;
}

} // namespace Engine
