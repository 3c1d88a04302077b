/*
 * Turns one UI layout file into the game's six screen templates. LoadScreenContent reads the file,
 * compares its screen names with the templates' root names in both directions, then has
 * BuildScreen give each root a canvas, that screen's element tree and the controller that drives
 * it. The comparison has to come first, because BuildScreen looks its screen up by name without
 * testing the result. A name or a layout that does not fit ends the load with an
 * Engine::ContentError.
 */
#include "game/scenes/ScreenContent.h"

#include "engine/content/ContentError.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayoutFile.h"
#include "game/screens/EndGameViewController.h"
#include "game/screens/HomeViewController.h"
#include "game/screens/IngameViewController.h"
#include "game/screens/LeaderboardViewController.h"
#include "game/screens/LoadingViewController.h"
#include "game/screens/ReviveViewController.h"
#include "game/screens/ScreenLayout.h"

#include <algorithm>
#include <array>
#include <string>

namespace Velmora {
namespace {

// The file names exactly the six screens, each by its template's name.
void RefuseOtherScreens(const Engine::UiLayoutFile& layout,
                        const std::array<const Engine::Template*, 6>& screens) {
    std::string expected;
    // First pass: each template needs an entry in the file. It also gathers the names, as
    // "HomeView, LeaderboardView, ...", for the second pass's message.
    for (const Engine::Template* screen : screens) {
        const std::string& name = screen->Root().Name();
        if (!layout.screens.contains(name)) {
            throw Engine::ContentError(layout.fileName, "screens", "\"" + name + "\" is missing");
        }
        expected += (expected.empty() ? "" : ", ") + name;
    }
    // A plain name, not a structured binding: clang 14 cannot capture one in a lambda.
    for (const auto& screenEntry : layout.screens) {
        const std::string& name = screenEntry.first;
        if (std::none_of(screens.begin(), screens.end(),
                         [&](const Engine::Template* screen) { return screen->Root().Name() == name; })) {
            throw Engine::ContentError(layout.fileName, "screens." + name,
                                       "unknown screen; expected one of " + expected);
        }
    }
}

// The root takes the screen's elements on a canvas and its controller, made with settings,
// which connects to them at once.
template <class Controller, class... Settings>
void BuildScreen(const Engine::UiLayoutFile& layout, Engine::Template& screen, const Settings&... settings) {
    Engine::GameObject& root = screen.Root();
    // Dereferencing find() relies on RefuseOtherScreens having found the name. The tree must be in
    // place before Connect, which looks for its elements there.
    root.AddComponent<Engine::Canvas>().Screen().Tree() = layout.screens.find(root.Name())->second;
    try {
        root.AddComponent<Controller>(settings...).Connect();
    } catch (const ScreenLayoutError& error) {
        // The layout error is rethrown with the file and a path such as "screens.HomeView" added.
        throw Engine::ContentError(layout.fileName, "screens." + root.Name(), error.what());
    }
}

} // namespace

ScreenTemplates ScreenContent::Templates() const {
    // These are addresses of this object's own members: a copied or moved ScreenContent needs a
    // fresh call.
    return {&home, &leaderboard, &loading, &ingame, &revive, &endGame};
}

ScreenContent LoadScreenContent(const std::filesystem::path& file, const SwipeHintSettings& swipeHint) {
    const Engine::UiLayoutFile layout = Engine::LoadUiLayoutFile(file);
    ScreenContent content;
    RefuseOtherScreens(layout, {&content.home, &content.leaderboard, &content.loading, &content.ingame,
                                &content.revive, &content.endGame});
    BuildScreen<HomeViewController>(layout, content.home);
    BuildScreen<LeaderboardViewController>(layout, content.leaderboard);
    BuildScreen<LoadingViewController>(layout, content.loading);
    BuildScreen<IngameViewController>(layout, content.ingame, swipeHint);
    BuildScreen<ReviveViewController>(layout, content.revive);
    BuildScreen<EndGameViewController>(layout, content.endGame);
    return content;
}

} // namespace Velmora
