#include "engine/platform/sdl/WindowedHost.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputBackend.h"
#include "engine/platform/FramePacer.h"
#include "engine/ui/FreeTypeFont.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Engine {

WindowedHost::WindowedHost(Runtime& gameRuntime)
    : runtime(gameRuntime), renderer(gameRuntime), screens(OpenSystemFonts()) {
    window.SetTextInput(&typing);
    window.SetWheelObserver([](float notches) {
        if (UiSystem* ui = UiSystem::Current()) {
            ui->QueueWheel(notches);
        }
    });
    window.SetBackgroundObserver([this](bool away) {
        runtime.SetApplicationPaused(away);
        if (AudioDevice* audio = Audio::Current()) {
            audio->SetOutputPaused(away);
        }
    });
    runtime.AddSystem(renderer);
    runtime.AddSystem(screens);
    runtime.AddSystem(capture);
    ScreenReader::Use(&screenReader);
}

WindowedHost::~WindowedHost() {
    ScreenReader::Use(nullptr);
    runtime.RemoveSystem(capture);
    runtime.RemoveSystem(screens);
    runtime.RemoveSystem(renderer);
}

bool WindowedHost::Run(InputBackend* pointer, std::optional<int64_t> frameLimit,
                       const std::optional<std::filesystem::path>& screenshot) {
    using SteadyClock = FramePacer::Clock;
    // The display's refresh paces the frames when it runs at the target rate; otherwise the
    // host sleeps to it. The game sets the rate when a level starts.
    int targetRate = 0;
    bool syncedToDisplay = false;
    FramePacer pacer;
    SteadyClock::time_point frameStart = SteadyClock::now();
    float frameSeconds = 1.0f / 60.0f;
    for (int64_t frame = 0; !frameLimit || frame < *frameLimit;) {
        window.PumpEvents();
        // While the window is away the game is paused: nothing is stepped or drawn, and the
        // host sleeps until the window's events wake it. The first frame back takes no time,
        // so game time goes on from where it stopped.
        if (window.InBackground() && !window.CloseRequested()) {
            window.WaitForEvents();
            frameStart = SteadyClock::now();
            pacer.Restart(frameStart);
            frameSeconds = 0.0f;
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
        // Whatever drives the pointer, the camera's aspect and the pointer's positions
        // follow the window.
        const Vector2 surface = window.DrawableSize();
        renderer.SetSurfaceSize(surface);
        screens.SetSurfaceSize(surface);
        if (pointer != nullptr) {
            pointer->Resize(surface);
        }
        runtime.Step(frameSeconds);
        window.SwapBuffers();
        ++frame;
        const UiSystem* ui = UiSystem::Current();
        typing.Follow(ui != nullptr && ui->WantsTyping());
        if (closing || runtime.ContentFailure()) {
            break;
        }
        if (runtime.GetClock().TargetFrameRate() != targetRate) {
            targetRate = runtime.GetClock().TargetFrameRate();
            syncedToDisplay = targetRate > 0 && window.SyncToDisplay(targetRate);
            pacer.SetRate(syncedToDisplay ? 0 : targetRate, frameStart);
        }
        if (const std::optional<SteadyClock::time_point> next = pacer.NextFrameStart(SteadyClock::now())) {
            std::this_thread::sleep_until(*next);
        }
        const SteadyClock::time_point now = SteadyClock::now();
        frameSeconds = std::min(std::chrono::duration<float>(now - frameStart).count(),
                                static_cast<float>(Runtime::LongestFrameSeconds));
        frameStart = now;
    }
    return !screenshot || capture.LastWritten();
}

} // namespace Engine
