#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <string>
#include <string_view>

namespace Velmora {

// Drives the "Loading" scene that every change of scene passes through: on its first frame it
// shows the loading screen, runs the progress from 2% to 96% and then loads the target scene in
// the background, which replaces the loading scene as soon as it has loaded.
class LoadingManager : public Engine::Behaviour<LoadingManager> {
public:
    static constexpr std::string_view LoadingSceneName = "Loading";
    // Where a loading scene goes that no screen has named a target for (the game was started
    // in it): the title screen.
    static constexpr std::string_view DefaultTargetScene = "Home";

    // The scene the loading scene loads next; empty until a screen leaves its scene. It keeps
    // its last value for the rest of the run.
    static const std::string& TargetScene() { return targetScene; }
    static void SetTargetScene(std::string sceneName) { targetScene = std::move(sceneName); }

protected:
    void Start() override;

private:
    // Steps of 0.02 each 0.01 s while the amount is below 0.95: in float sums, 48 steps up to
    // a hair below 0.96.
    static constexpr float AmountStep = 0.02f;
    static constexpr float StepSeconds = 0.01f;
    static constexpr float StepsWhileBelow = 0.95f;

    Engine::Task CRLoadingScene();

    static inline std::string targetScene;
};

} // namespace Velmora
