/*
 * Sets up the level's screens without a level. The constructor registers a scene holding the ads,
 * a service registry and the view manager, loads it and runs one frame, so tests start with the
 * views in place. Step and StepUntil then advance game time.
 */
#include "tests/support/ScreenFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/services/AdManager.h"
#include "game/services/ServicesManager.h"
#include "tests/support/FakeRewardedVideoNetwork.h"

#include <stdexcept>

namespace Velmora::Testing {
namespace {

// Game seconds are compared with the same allowance the engine's waits use.
constexpr double timeTolerance = 1e-5;

} // namespace

ScreenFixture::ScreenFixture() {
    runtime.Scenes().Register("Screens", [this](Engine::Scene& scene) {
        Engine::GameObject& services = scene.CreateObject("ServicesManager");
        AdManager& ads = AddFakeAds(services, rewardedVideo);
        // Only the ads are registered; the sound, share and leaderboard references stay empty.
        services.AddComponent<ServicesManager>(Engine::Ref<AdManager>(ads), ServiceRef<SoundService>{},
                                               ServiceRef<ShareService>{}, ServiceRef<LeaderboardService>{});
        Engine::GameObject& views = scene.CreateObject("ViewManager");
        views.CreateChild("Canvas");
        views.AddComponent<ViewManager>(screens.Templates());
    });
    runtime.Scenes().LoadScene("Screens");
    Step();
}

void ScreenFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime.Step(FrameSeconds);
    }
}

void ScreenFixture::StepUntil(double seconds) {
    // Now() is the time of the last frame run, so StepUntil(0.5) returns after the frame at 0.5 s,
    // and runs nothing if that time has already been reached.
    while (Now() + timeTolerance < seconds) {
        runtime.Step(FrameSeconds);
    }
}

ViewManager& ScreenFixture::Views() const {
    ViewManager* views = ViewManager::Instance();
    if (views == nullptr) {
        throw std::logic_error("no ViewManager");
    }
    return *views;
}

} // namespace Velmora::Testing
