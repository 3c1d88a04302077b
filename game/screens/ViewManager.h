#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "game/screens/BaseViewController.h"
#include "game/screens/EndGameViewController.h"
#include "game/screens/HomeViewController.h"
#include "game/screens/IngameViewController.h"
#include "game/screens/LeaderboardViewController.h"
#include "game/screens/LoadingViewController.h"
#include "game/screens/ReviveViewController.h"
#include "game/screens/ScreenTemplates.h"
#include "game/screens/ViewType.h"
#include "game/services/LevelToPlay.h"

#include <array>
#include <cstddef>
#include <optional>

namespace Velmora {

// The app-wide screen switcher. The first one wins and survives scene loads; a later copy
// destroys its own object at creation. The first makes the six screens once, under its own
// object, and shows one at a time.
class ViewManager : public Engine::Behaviour<ViewManager> {
public:
    ViewManager() = default;
    // The rule is the one the game flow chooses its levels by, so that the screens name the
    // level the next run plays.
    explicit ViewManager(const ScreenTemplates& screenTemplates, LevelRule levels = {})
        : templates(screenTemplates), levelRule(levels) {}

    static ViewManager* Instance() { return instance.Get(); }

    // The level the next run plays (LevelToPlay).
    int32_t NextLevel() const { return LevelToPlay(levelRule); }
    // The level a completed level leads to: the one after it, or the last one served again.
    int32_t LevelAfter(int32_t level) const { return LevelAfterIn(levelRule, level); }

    // Closes the screen shown last and shows the one of viewType, within the call. A value
    // outside the six closes and shows nothing.
    void OnShowView(Velmora::ViewType viewType);

    // The type of the screen shown last; HOME_VIEW before any was.
    Velmora::ViewType ActiveViewType() const { return CurrentView().value_or(Velmora::ViewType::HOME_VIEW); }
    // The same, but none before the first screen was shown.
    std::optional<Velmora::ViewType> CurrentView() const { return shownView; }

    Velmora::HomeViewController* HomeViewController() const {
        return ScreenOf<Velmora::HomeViewController>(Velmora::ViewType::HOME_VIEW);
    }
    Velmora::LeaderboardViewController* LeaderboardViewController() const {
        return ScreenOf<Velmora::LeaderboardViewController>(Velmora::ViewType::LEADERBOARD_VIEW);
    }
    Velmora::LoadingViewController* LoadingViewController() const {
        return ScreenOf<Velmora::LoadingViewController>(Velmora::ViewType::LOADING_VIEW);
    }
    Velmora::IngameViewController* IngameViewController() const {
        return ScreenOf<Velmora::IngameViewController>(Velmora::ViewType::INGAME_VIEW);
    }
    Velmora::ReviveViewController* ReviveViewController() const {
        return ScreenOf<Velmora::ReviveViewController>(Velmora::ViewType::REVIVE_VIEW);
    }
    Velmora::EndGameViewController* EndGameViewController() const {
        return ScreenOf<Velmora::EndGameViewController>(Velmora::ViewType::ENDGAME_VIEW);
    }

protected:
    void Awake() override;

private:
    static constexpr std::size_t ScreenCount = 6;

    static constexpr std::size_t Slot(Velmora::ViewType viewType) {
        return static_cast<std::size_t>(viewType);
    }
    // Each slot holds only the screen class of its type, which makes the cast safe.
    template <class Screen>
    Screen* ScreenOf(Velmora::ViewType viewType) const {
        return static_cast<Screen*>(screens[Slot(viewType)].Get());
    }

    void MakeScreens();
    template <class Screen>
    void MakeScreen(Velmora::ViewType viewType, const Engine::Template* screenTemplate);

    static inline Engine::Ref<ViewManager> instance;

    ScreenTemplates templates;
    LevelRule levelRule;
    std::array<Engine::Ref<BaseViewController>, ScreenCount> screens;
    Engine::Ref<BaseViewController> currentViewController;
    std::optional<Velmora::ViewType> shownView;
};

} // namespace Velmora
