/*
 * Plays a timed progress run first and starts the real load only after it, so the bar measures
 * steps and not the load. Start puts up the loading view, and the task then pushes each amount to
 * it through the view manager.
 */
#include "game/screens/LoadingManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/screens/ViewManager.h"

#include <memory>

namespace Velmora {

void LoadingManager::Start() {
    // The view is shown before the task starts, because showing it empties the bar.
    if (ViewManager* views = ViewManager::Instance()) {
        views->OnShowView(ViewType::LOADING_VIEW);
    }
    StartTask(CRLoadingScene());
}

// The bar is never driven past the last step: it stands at 96% while the real load runs.
Engine::Task LoadingManager::CRLoadingScene() {
    float loadingAmount = 0.0f;
    co_await Engine::WaitForSeconds(StepSeconds);
    while (true) {
        loadingAmount += AmountStep;
        if (Engine::EventLog::Enabled()) {
            Engine::EventLog::Emit("loading", {{"amount", loadingAmount}});
        }
        // Looked up at each step; without a manager or a loading view the steps and the load still
        // go on.
        if (ViewManager* views = ViewManager::Instance()) {
            if (Velmora::LoadingViewController* screen = views->LoadingViewController()) {
                screen->SetLoadingAmount(loadingAmount);
            }
        }
        // Tested after the amount is shown: step 47, about 0.94, goes on, and step 48, about 0.96,
        // is displayed and ends the loop.
        if (loadingAmount >= StepsWhileBelow) {
            break;
        }
        co_await Engine::WaitForSeconds(StepSeconds);
    }
    const std::string target = targetScene.empty() ? std::string(DefaultTargetScene) : targetScene;
    const std::shared_ptr<const Engine::SceneLoad> load = GetRuntime().Scenes().LoadSceneAsync(target);
    while (!load->IsDone()) {
        co_await Engine::NextFrame();
    }
}

} // namespace Velmora
