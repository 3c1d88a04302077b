#pragma once

namespace Engine {

class SdlWindow;

// The browser's full screen: the window's toggle (F11, Alt+Enter) asks the page's Fullscreen
// API for the canvas' container, and after every change of the canvas' laid-out size (full
// screen entered or left, a turned phone, a resized window) the window is told to follow it,
// so the game lays itself out for the canvas it has. One a page.
class PageFullscreen {
public:
    explicit PageFullscreen(SdlWindow& window);
    PageFullscreen(const PageFullscreen&) = delete;
    PageFullscreen& operator=(const PageFullscreen&) = delete;
    ~PageFullscreen();

private:
    SdlWindow& window;
};

} // namespace Engine
