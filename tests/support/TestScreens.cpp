/*
 * Builds small screens in code, with a few named elements each, and finds their parts for tests.
 * The constructor turns layout functions into templates through ScreenTemplate, and Templates
 * lends them out as plain pointers, so a TestScreens must outlive whatever uses them. Element and
 * Click reach a screen through CanvasOf and report a missing part as a std::logic_error naming the
 * screen.
 */
#include "tests/support/TestScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/screens/EndGameViewController.h"
#include "game/screens/IngameViewController.h"
#include "game/screens/ReviveViewController.h"

#include <stdexcept>
#include <string>

namespace Velmora::Testing {
namespace {

// The base of the other makers: Image, Label and Button each start from this node and fill in one
// more part of it.
Engine::UiNode Rect(std::string name, Engine::Vector2 anchoredPosition = {0.0f, 0.0f}) {
    Engine::UiNode node;
    node.name = std::move(name);
    node.rect.anchoredPosition = anchoredPosition;
    return node;
}

Engine::UiNode Image(std::string name, float fill) {
    Engine::UiNode node = Rect(std::move(name));
    node.image = Engine::UiImage{.fill = fill};
    return node;
}

Engine::UiNode Label(std::string name, std::string text) {
    Engine::UiNode node = Rect(std::move(name));
    node.label = Engine::UiLabel{.text = std::move(text)};
    return node;
}

Engine::UiNode Button(std::string name, std::string handler) {
    Engine::UiNode node = Rect(std::move(name));
    node.behaviour = Engine::UiButton{.handler = std::move(handler)};
    return node;
}

template <class Screen>
std::unique_ptr<Engine::Template> ScreenTemplate(std::string name, void (*layOut)(Engine::UiTree&)) {
    auto screen = std::make_unique<Engine::Template>(std::move(name));
    // A null layOut leaves the template without a canvas, so CanvasOf throws for such a screen
    // unless it is given one later. Otherwise the elements are in place before the screen
    // component is added and connected.
    if (layOut != nullptr) {
        layOut(screen->Root().AddComponent<Engine::Canvas>().Screen().Tree());
    }
    screen->Root().AddComponent<Screen>().Connect();
    return screen;
}

// The panel off the centre line, so that its kept x shows.
void HudLayout(Engine::UiTree& tree) {
    // Add returns the new element's id, which then serves as the parent: the slider and both level
    // texts hang under the panel, the hand under the hint.
    const Engine::UiId panel = tree.Add(Engine::UiRoot, Rect("bottomPanelTrans", {40.0f, 0.0f}));
    tree.Add(panel, Image("levelSlider", 0.5f));
    tree.Add(panel, Label("currentLevelText", "1"));
    tree.Add(panel, Label("nextLevelText", "2"));
    const Engine::UiId hint = tree.Add(Engine::UiRoot, Rect("swipeHintTrans", {0.0f, 540.0f}));
    tree.Add(hint, Rect("swipeHintHand", {10.0f, 50.0f}));
}

void ReviveLayout(Engine::UiTree& tree) {
    const Engine::UiId group = tree.Add(Engine::UiRoot, Rect("canvasGroup"));
    // Click looks for the handler text, not the element's name: the close button answers to
    // "OnClickCloseButton", while Element finds it as "CloseButton".
    const Engine::UiId button = tree.Add(group, Button("reviveButtonTrans", "OnClickReviveButton"));
    tree.Add(button, Label("ReviveLabel", "Revive"));
    tree.Add(group, Image("reviveSlider", 1.0f));
    tree.Add(group, Label("countDownText", ""));
    tree.Add(group, Button("CloseButton", "OnClickCloseButton"));
}

Engine::Canvas& CanvasOf(const BaseViewController& screen) {
    auto* canvas = screen.Object().GetComponent<Engine::Canvas>();
    if (canvas == nullptr) {
        throw std::logic_error(screen.Object().Name() + " has no canvas");
    }
    return *canvas;
}

} // namespace

TestScreens::TestScreens()
    : ingame(ScreenTemplate<IngameViewController>("IngameView", HudLayout)),
      revive(ScreenTemplate<ReviveViewController>("ReviveView", ReviveLayout)),
      endGame(ScreenTemplate<EndGameViewController>("EndGameView", nullptr)) {}

ScreenTemplates TestScreens::Templates() const {
    // The templates of the other screens, such as home and loading, are left unset, so a test with
    // these templates should show just these three.
    return {.ingameViewControllerTemplate = ingame.get(),
            .reviveViewControllerTemplate = revive.get(),
            .endGameViewControllerTemplate = endGame.get()};
}

Engine::UiNode& Element(const BaseViewController& screen, std::string_view name) {
    Engine::Canvas& canvas = CanvasOf(screen);
    const Engine::UiId id = canvas.Screen().Tree().Find(name);
    if (id == Engine::NoUiNode) {
        throw std::logic_error(screen.Object().Name() + " has no element " + std::string(name));
    }
    // The reference leads into the screen's own tree, so a test can change the element as well as
    // read it, even though screen is const.
    return canvas.Screen().Tree()[id];
}

void Click(const BaseViewController& screen, std::string_view handler) {
    const Engine::UiHandlers& handlers = CanvasOf(screen).Screen().Handlers();
    // Find gives a negative index for an unknown name, which must not reach Call.
    const int32_t index = handlers.Find(handler);
    if (index < 0) {
        throw std::logic_error(screen.Object().Name() + " has no handler " + std::string(handler));
    }
    handlers.Call(index);
}

} // namespace Velmora::Testing
