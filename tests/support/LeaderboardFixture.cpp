/*
 * Runs the game's leaderboard client and screens against a double of the server, with frames paced
 * by the wall clock. A test passes Settings, or a changed copy, to RegisterHome, loads the scene
 * and then steps until a condition holds or a span has passed. Both ways of stepping go through
 * StepRealTime, which carries the time of the last frame from one call to the next.
 */
#include "tests/support/LeaderboardFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/screens/ViewManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/ServicesManager.h"

#include <algorithm>
#include <thread>

namespace Velmora::Testing {
namespace {

using Clock = std::chrono::steady_clock;

} // namespace

LeaderboardFixture::LeaderboardFixture() {
    runtime.AddSystem(polling);
}

LeaderboardSettings LeaderboardFixture::Settings() const {
    LeaderboardSettings settings;
    settings.baseUrl = server.BaseUrl();
    settings.writeCode = DreamloDouble::WriteCode;
    settings.readCode = DreamloDouble::ReadCode;
    return settings;
}

void LeaderboardFixture::RegisterHome(const LeaderboardSettings& settings, const ScreenTemplates& screens) {
    // Settings and screens are captured by value, so the builder can still run after this call's
    // arguments have gone.
    runtime.Scenes().Register("Home", [settings, screens](Engine::Scene& scene) {
        Engine::GameObject& services = scene.CreateObject("ServicesManager");
        auto& leaderboard =
            services.CreateChild("LeaderboardManager").AddComponent<LeaderboardManager>(settings);
        services.AddComponent<ServicesManager>(ServiceRef<AdService>{}, ServiceRef<SoundService>{},
                                               ServiceRef<ShareService>{},
                                               Engine::Ref<LeaderboardManager>(leaderboard));
        Engine::GameObject& views = scene.CreateObject("ViewManager");
        views.CreateChild("EventSystem");
        views.AddComponent<ViewManager>(screens);
    });
}

void LeaderboardFixture::StepRealTime() {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - lastFrame).count();
    lastFrame = now;
    // A gap of 5 ms advances the game by 0.005 s. A gap above LongestFrameSeconds is cut to it, so
    // game time then falls behind the wall clock.
    runtime.Step(static_cast<float>(std::clamp(seconds, 0.001, Engine::Runtime::LongestFrameSeconds)));
    // Timed from after the sleep, so only the work of the step counts.
    longestFrameMs =
        std::max(longestFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - now).count());
}

bool LeaderboardFixture::StepUntil(const std::function<bool()>& done) {
    const Clock::time_point start = Clock::now();
    // A condition that already holds runs no frame. The time limit is looked at only between
    // frames, so one slow frame can overrun it.
    while (!done()) {
        if (Clock::now() - start > std::chrono::seconds(20)) {
            return false;
        }
        StepRealTime();
    }
    return true;
}

void LeaderboardFixture::StepFor(std::chrono::milliseconds duration) {
    const Clock::time_point end = Clock::now() + duration;
    while (Clock::now() < end) {
        StepRealTime();
    }
}

} // namespace Velmora::Testing
