#pragma once

#include "engine/core/Component.h"
#include "game/screens/UiTreeElements.h"

namespace Velmora {

// The level texts and a progress fill for a panel of its own, on an object whose canvas has
// the elements named as its fields. Not a screen: nothing shows it but a call to OnShow.
class PlayingViewController : public Engine::Behaviour<PlayingViewController> {
public:
    // The level texts; the fill back to 0 unless the level was revived, so a revived run
    // keeps its progress.
    void OnShow();

    // Takes its elements from the canvas on its object (none without a canvas). Throws
    // ScreenLayoutError for a layout that lacks one.
    void Connect();

protected:
    void Awake() override { Connect(); }
    // The panel below the screen.
    void OnDisable() override;

private:
    UiTreeRect levelProgressTrans;
    UiTreeImage levelProgressFilterImg;
    UiTreeText currentLevelTxt;
    UiTreeText nextLevelTxt;
};

} // namespace Velmora
