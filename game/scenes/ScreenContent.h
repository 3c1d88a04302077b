#pragma once

#include "engine/core/Template.h"
#include "game/screens/ScreenTemplates.h"
#include "game/screens/SwipeHint.h"

#include <filesystem>

namespace Velmora {

// The six screens the ViewManager copies, built from content/screens.json: each root, named
// as the game knows the screen, carries an Engine::Canvas with the screen's elements and the
// screen's controller, connected once to refuse a layout its screen cannot drive.
struct ScreenContent {
    Engine::Template home{"HomeView"};
    Engine::Template leaderboard{"LeaderboardView"};
    Engine::Template loading{"LoadingView"};
    Engine::Template ingame{"IngameView"};
    Engine::Template revive{"ReviveView"};
    Engine::Template endGame{"EndGameView"};

    // Points at these templates, which must outlive every manager made from them.
    ScreenTemplates Templates() const;
};

// Throws Engine::ContentError naming the file, the screen and (for a bad element) its path:
// for bad data, a screen left out or unknown, and a layout that lacks an element its screen
// drives or names a handler the screen does not have.
// The in-game HUD shows its swipe hint as swipeHint says.
ScreenContent LoadScreenContent(const std::filesystem::path& file, const SwipeHintSettings& swipeHint = {});

} // namespace Velmora
