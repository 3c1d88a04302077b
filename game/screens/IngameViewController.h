#pragma once

#include "engine/core/GameObject.h"
#include "game/screens/BaseViewController.h"
#include "game/screens/SwipeHint.h"
#include "game/screens/UiTreeElements.h"

namespace Velmora {

// The in-game HUD: a bottom panel with the level being played, the next one and a bar that
// fills as the ball rolls toward the finish line. It reads the ball every frame rather than
// listening, so the bar freezes while the ball is not rolling (before play, burst, finished).
// On the first levels it shows a newcomer how to steer (SwipeHint).
class IngameViewController : public Engine::Behaviour<IngameViewController, BaseViewController> {
public:
    IngameViewController() { SetViewType(Velmora::ViewType::INGAME_VIEW); }
    explicit IngameViewController(const SwipeHintSettings& hintSettings) : swipeHint(hintSettings) {
        SetViewType(Velmora::ViewType::INGAME_VIEW);
    }

    // Slides the panel up into view and writes the level texts; the bar is left to Update.
    void OnShow() override;
    // The panel below the screen at once, then the screen off.
    void OnClose() override;

    // The level's finish distance on the track's z, handed over when a level starts to play.
    void SetFinishZPosition(float finishZPos);
    float FinishZPosition() const { return finishZ; }
    // How often the finish distance was handed over (once per level, not again after a revive).
    int FinishZUpdates() const { return finishZUpdates; }
    bool SwipeHintShowing() const { return swipeHint.Showing(); }

protected:
    void ConnectLayout(ScreenLayout& layout) override;
    void Update() override;

private:
    UiTreeRect bottomPanelTrans;
    UiTreeImage levelSlider;
    UiTreeText currentLevelText;
    UiTreeText nextLevelText;
    SwipeHint swipeHint;
    // 0 until the first level hands its finish over; a finish at or behind the start gives
    // no progress to show, and the bar keeps its fill.
    float finishZ = 0.0f;
    int finishZUpdates = 0;
};

} // namespace Velmora
