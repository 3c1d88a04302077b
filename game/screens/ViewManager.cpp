/*
 * Builds the screens from their templates when the manager wakes and then swaps them on request. A
 * copy becomes a child of the manager's object, and its screen component is closed at once and
 * held in the slot numbered by its ViewType. A switch closes the current screen, opens the one in
 * the requested slot and records both the type and the screen, which the next switch closes.
 */
#include "game/screens/ViewManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Math.h"
#include "game/common/Singleton.h"

#include <cstdint>
#include <string>

namespace Velmora {

void ViewManager::Awake() {
    if (!ClaimAppInstance(instance, *this, GetRuntime())) {
        return;
    }
    // The first scene's manager carries a single child (the screens' canvas); any other
    // layout is not the app's manager object, and no screens are made for it.
    if (Object().ChildCount() == 1) {
        MakeScreens();
    }
}

void ViewManager::MakeScreens() {
    MakeScreen<Velmora::HomeViewController>(ViewType::HOME_VIEW, templates.homeViewControllerTemplate);
    MakeScreen<Velmora::LeaderboardViewController>(ViewType::LEADERBOARD_VIEW,
                                                   templates.leaderboardViewControllerTemplate);
    MakeScreen<Velmora::LoadingViewController>(ViewType::LOADING_VIEW,
                                               templates.loadingViewControllerTemplate);
    MakeScreen<Velmora::IngameViewController>(ViewType::INGAME_VIEW, templates.ingameViewControllerTemplate);
    MakeScreen<Velmora::ReviveViewController>(ViewType::REVIVE_VIEW, templates.reviveViewControllerTemplate);
    MakeScreen<Velmora::EndGameViewController>(ViewType::ENDGAME_VIEW,
                                               templates.endGameViewControllerTemplate);
}

// A screen without a template is left out; a template whose root lacks the screen's class
// makes a copy but no screen.
template <class Screen>
void ViewManager::MakeScreen(ViewType viewType, const Engine::Template* screenTemplate) {
    Engine::Ref<BaseViewController>& slot = screens[Slot(viewType)];
    if (screenTemplate != nullptr) {
        Engine::GameObject& copy =
            GetRuntime().Instantiate(screenTemplate->Root(), Engine::Vector3{0.0f}, Engine::IdentityRotation);
        copy.SetParent(&Object(), false);
        copy.SetName(screenTemplate->Root().Name());
        // Stays empty when the copy's object has no such component, which is why the slot is read
        // again below.
        slot = Engine::Ref<BaseViewController>(copy.GetComponent<Screen>());
    }
    if (BaseViewController* screen = slot.Get()) {
        screen->OnClose();
    }
}

void ViewManager::OnShowView(ViewType viewType) {
    if (BaseViewController* current = currentViewController.Get()) {
        current->OnClose();
    }
    const auto index = static_cast<int32_t>(viewType);
    // The number must be checked before it indexes the array: 5 is the last slot, while 6 or -1
    // leaves here with the old screen already closed.
    if (index < 0 || index >= static_cast<int32_t>(ScreenCount)) {
        return;
    }
    BaseViewController* screen = screens[Slot(viewType)].Get();
    if (screen != nullptr) {
        // Switched on before OnShow because entrance animations stop when their screen is off.
        screen->Object().SetActive(true);
        screen->OnShow();
    }
    // The type is recorded even when its slot is empty; the current screen is then none, so the
    // next switch has nothing to close.
    shownView = viewType;
    currentViewController = Engine::Ref<BaseViewController>(screen);
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("view_shown", {{"view", std::string(ToString(viewType))}});
    }
}

} // namespace Velmora
