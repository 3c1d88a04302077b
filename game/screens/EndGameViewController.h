#pragma once

#include "engine/core/GameObject.h"
#include "game/screens/BaseViewController.h"
#include "game/screens/UiTreeElements.h"

namespace Velmora {

// The screen at the end of a run, completed or failed: the result image, the level label,
// next level or replay, and share, rate and home. Both the next and the replay button load a
// fresh "Ingame" scene, where the stored level decides what is played.
class EndGameViewController : public Engine::Behaviour<EndGameViewController, BaseViewController> {
public:
    EndGameViewController() { SetViewType(Velmora::ViewType::ENDGAME_VIEW); }

    void OnShow() override;
    // Transparent, panels off screen and the buttons' panel at no size, then switched off.
    void OnClose() override;

    // The buttons' handlers; each button has played its click before.
    void OnClickPlayButton();
    void OnClickShareButton();
    void OnClickRateAppButton();
    void OnClickHomeButton();

protected:
    void ConnectLayout(ScreenLayout& layout) override;

private:
    UiTreeGroup mainCanvasGroup;
    UiTreeRect topPanelTrans;
    UiTreeRect mainButtonsPanelTrans;
    UiTreeRect bottonPanelTrans;
    UiTreeRect levelCompletedImageTrans;
    UiTreeRect levelFailedImageTrans;
    UiTreeRect nextLevelButtonTrans;
    UiTreeRect replayLevelButtonTrans;
    UiTreeText currentLevelText;
};

} // namespace Velmora
