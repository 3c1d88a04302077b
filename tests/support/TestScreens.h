#pragma once

#include "engine/core/Template.h"
#include "engine/ui/UiNode.h"
#include "game/screens/BaseViewController.h"
#include "game/screens/ScreenTemplates.h"

#include <memory>
#include <string_view>

namespace Velmora::Testing {

// The screens of a level, made by hand: the HUD and the revive screen on canvases whose
// elements carry the names their controllers look up (the revive screen with its two
// buttons), and an end-game screen without a layout. Each template is connected as the
// content connects its screens, so a misnamed element fails here.
struct TestScreens {
    TestScreens();

    ScreenTemplates Templates() const;

    std::unique_ptr<Engine::Template> ingame;
    std::unique_ptr<Engine::Template> revive;
    std::unique_ptr<Engine::Template> endGame;
};

// The element of that name in the canvas of a screen; fails the test when there is none.
Engine::UiNode& Element(const BaseViewController& screen, std::string_view name);

// What a press on a button naming handler does: the handler the screen registered, with
// the click its layout adds.
void Click(const BaseViewController& screen, std::string_view handler);

} // namespace Velmora::Testing
