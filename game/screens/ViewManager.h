#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "game/screens/IngameViewController.h"
#include "game/screens/ViewType.h"

#include <optional>

namespace Velmora {

// The app-wide screen switcher. The first one wins and survives scene loads; a later copy
// destroys its own object at creation. This version records which screen is shown and
// holds the in-game HUD.
class ViewManager : public Engine::Behaviour<ViewManager> {
public:
    ViewManager() = default;
    explicit ViewManager(Engine::Ref<Velmora::IngameViewController> ingameView)
        : ingameViewController(ingameView) {}

    static ViewManager* Instance() { return instance.Get(); }

    void OnShowView(ViewType viewType);
    std::optional<ViewType> CurrentView() const { return currentView; }
    Velmora::IngameViewController* IngameViewController() const { return ingameViewController.Get(); }

protected:
    void Awake() override;

private:
    static inline Engine::Ref<ViewManager> instance;

    Engine::Ref<Velmora::IngameViewController> ingameViewController;
    std::optional<ViewType> currentView;
};

} // namespace Velmora
