#pragma once

#include "engine/core/Template.h"

namespace Velmora {

// The six screens the ViewManager copies, each a whole screen whose root carries the screen
// component. They belong to the game's content and outlive every manager.
struct ScreenTemplates {
    const Engine::Template* homeViewControllerTemplate = nullptr;
    const Engine::Template* leaderboardViewControllerTemplate = nullptr;
    const Engine::Template* loadingViewControllerTemplate = nullptr;
    const Engine::Template* ingameViewControllerTemplate = nullptr;
    const Engine::Template* reviveViewControllerTemplate = nullptr;
    const Engine::Template* endGameViewControllerTemplate = nullptr;
};

} // namespace Velmora
