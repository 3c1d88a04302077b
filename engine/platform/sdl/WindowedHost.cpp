#include "engine/platform/sdl/WindowedHost.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputBackend.h"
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
    using SteadyClock = std::chrono::steady_clock;
    // The display's refresh paces the frames when it runs at the target rate; otherwise the
    // host sleeps to it. The game sets the rate when a level starts.
    int pacedRate = 0;
    bool syncedToDisplay = false;
    SteadyClock::time_point frameStart = SteadyClock::now();
    float frameSeconds = 1.0f / 60.0f;
    for (int64_t frame = 0; !frameLimit || frame < *frameLimit; ++frame) {
        window.PumpEvents(true);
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
        const UiSystem* ui = UiSystem::Current();
        typing.Follow(ui != nullptr && ui->WantsTyping());
        if (closing || runtime.ContentFailure()) {
            break;
        }
        const int targetRate = runtime.GetClock().TargetFrameRate();
        if (targetRate != pacedRate) {
            pacedRate = targetRate;
            syncedToDisplay = targetRate > 0 && window.SyncToDisplay(targetRate);
        }
        if (targetRate > 0 && !syncedToDisplay) {
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / targetRate));
        }
        const SteadyClock::time_point now = SteadyClock::now();
        frameSeconds = std::min(std::chrono::duration<float>(now - frameStart).count(),
                                static_cast<float>(Runtime::LongestFrameSeconds));
        frameStart = now;
    }
    return !screenshot || capture.LastWritten();
}

} // namespace Engine
