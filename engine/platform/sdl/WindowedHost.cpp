#include "engine/platform/sdl/WindowedHost.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputBackend.h"
#include "engine/platform/FrameTiming.h"
#include "engine/render/gl/GlApi.h"
#include "engine/ui/FreeTypeFont.h"
#include "engine/ui/UiSystem.h"

#include <thread>

namespace Engine {

WindowedHost::WindowedHost(Runtime& gameRuntime, int width, int height, std::optional<DesktopPoint> corner)
    : runtime(gameRuntime), window("Velmora", width, height, corner), renderer(gameRuntime),
      screens(OpenSystemFonts()), installedReader(ScreenReader::Use(screenReader)) {
    window.SetTextInput(&typing);
    window.SetWheelObserver([](float notches) { UiSystem::Current().QueueWheel(notches); });
    window.SetActionObserver([](UiAction action) { UiSystem::Current().QueueAction(action); });
    // Text input starts with a press on a field, not after the frame that hears the press:
    // the keys typed right after it may come in the same pump. The frame's end stops it again
    // when no field took the focus after all.
    window.SetPressObserver([this](const Vector2& at) {
        if (UiSystem::Current().FocusesFieldAt(at)) {
            typing.Follow(true);
        }
    });
    window.SetBackgroundObserver([this](bool away) { SetAway(away); });
    runtime.AddSystem(renderer);
    runtime.AddSystem(screens);
    runtime.AddSystem(capture);
}

WindowedHost::~WindowedHost() {
    runtime.RemoveSystem(capture);
    runtime.RemoveSystem(screens);
    runtime.RemoveSystem(renderer);
}

void WindowedHost::SetAway(bool away) {
    runtime.SetApplicationPaused(away);
    Audio::Current().SetOutputPaused(away);
}

void WindowedHost::RecreateGpuResources() {
    renderer.RecreateGpuResources();
    screens.RecreateGpuResources();
    // Letting go of the lost context's objects may leave errors behind; the screen reader
    // checks for its own.
    while (glGetError() != GL_NO_ERROR) {
    }
}

void WindowedHost::DrawFrame(InputBackend* pointer, float frameSeconds) {
    // Whatever drives the pointer, the camera's aspect and the pointer's positions follow the
    // window.
    const Vector2 surface = window.DrawableSize();
    renderer.SetSurfaceSize(surface);
    screens.SetSurfaceSize(surface);
    if (pointer != nullptr) {
        pointer->Resize(surface);
    }
    runtime.Step(frameSeconds);
    window.SwapBuffers();
    typing.Follow(UiSystem::Current().WantsTyping());
}

bool WindowedHost::Run(InputBackend* pointer, std::optional<int64_t> frameLimit,
                       const std::optional<std::filesystem::path>& screenshot) {
    using SteadyClock = FrameTiming::Clock;
    // The display's refresh paces the frames when it runs at the target rate; otherwise the
    // host sleeps to it. The game sets the rate when a level starts.
    FrameTiming timing(SteadyClock::now());
    const auto syncToDisplay = [this](int rate) {
        return window.SyncToDisplay(rate);
    };
    for (int64_t frame = 0; !frameLimit || frame < *frameLimit;) {
        window.PumpEvents();
        // While the window is away the game is paused: nothing is stepped or drawn, and the
        // host sleeps until the window's events wake it. The first frame back takes no time,
        // so game time goes on from where it stopped.
        if (window.InBackground() && !window.CloseRequested()) {
            window.WaitForEvents();
            timing.Resume(SteadyClock::now());
            continue;
        }
        const bool closing = window.CloseRequested();
        if (closing && !screenshot) {
            break;
        }
        // A closed window still gets one last frame drawn when it is to be captured.
        if (screenshot && (closing || frame + 1 == frameLimit)) {
            capture.Request(*screenshot);
        }
        DrawFrame(pointer, timing.FrameSeconds());
        ++frame;
        if (closing || runtime.ContentFailure()) {
            break;
        }
        timing.FollowRate(runtime.GetClock().TargetFrameRate(), syncToDisplay);
        if (const std::optional<SteadyClock::time_point> next = timing.NextFrameStart(SteadyClock::now())) {
            std::this_thread::sleep_until(*next);
        }
        timing.BeginFrame(SteadyClock::now());
    }
    // Closing is the last time the game goes to the background: what it does then (the daily
    // reminder) is done on closing too.
    if (window.CloseRequested()) {
        SetAway(true);
    }
    return !screenshot || capture.LastWritten();
}

} // namespace Engine
