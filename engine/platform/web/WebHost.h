#pragma once

#include "engine/platform/FrameTiming.h"
#include "engine/platform/sdl/WindowedHost.h"
#include "engine/platform/web/PageFullscreen.h"
#include "engine/platform/web/PageTextBox.h"

#include <functional>
#include <optional>

namespace Engine {

class InputBackend;
class Runtime;

// The browser's host: the page's canvas through the same SDL window, renderer and screens as
// the desktop's (a WindowedHost, on a WebGL2 context, which must outlive it), with the browser's
// animation callback as the frame loop instead of a loop of its own. Frames follow the shared FrameTiming:
// paced to the game's target rate (a refresh call before a paced frame is due is passed over), measured up to
// the longest frame. While the tab is hidden or the page has lost the focus (both told by the browser's own
// events) the game and its sound are paused and no frame is stepped or drawn; the first frame back takes no
// time. A lost WebGL context pauses the game the same way (the browser is told to give it
// back); once it is given back every GL object is made again and the game goes on. A phone types into the
// text fields through a hidden text box of the page (PageTextBox); the full screen is the page's
// (PageFullscreen).
class WebHost {
public:
    WebHost(Runtime& runtime, WindowedHost& canvas);
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;
    ~WebHost();

    // Hands the frame loop to the browser and returns at once: from the next animation frame on,
    // each due one steps and draws a frame with the pointer (whatever drives it). The loop ends
    // when the content fails, after which onStopped runs once.
    void Start(InputBackend* pointer, std::function<void()> onStopped);

private:
    // One animation frame; false ends the loop.
    bool AnimationFrame();
    // Pauses or resumes the game when the tab's visibility or the page's focus changed.
    void FollowAway();

    Runtime& runtime;
    WindowedHost& host;
    PageTextBox textBox;
    PageFullscreen fullscreen;
    FrameTiming timing;
    std::optional<FrameTiming::Clock::time_point> nextStart;
    InputBackend* pointer = nullptr;
    std::function<void()> stopped;
    bool hidden = false;
    bool contextLost = false;
    bool contextRestored = false;
    bool focused = true;
    bool away = false;
    bool resuming = false;
    bool firstFrame = true;
};

} // namespace Engine
