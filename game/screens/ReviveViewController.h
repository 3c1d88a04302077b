#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "game/screens/BaseViewController.h"
#include "game/screens/UiTreeElements.h"

namespace Velmora {

// The revive offer after a burst: the screen fades in, its revive button pulses, a bar
// drains over the game flow's ReviveWaitTime and whole seconds count down. Revive asks for
// the rewarded video (the ads hand its outcome to the game flow); close, or the bar running
// empty, ends the run.
class ReviveViewController : public Engine::Behaviour<ReviveViewController, BaseViewController> {
public:
    ReviveViewController() { SetViewType(Velmora::ViewType::REVIVE_VIEW); }

    void OnShow() override;
    // Transparent, the bar full, the button at its own size, then the screen off, which also
    // stops the timers where they stand.
    void OnClose() override;

protected:
    void ConnectLayout(ScreenLayout& layout) override;

private:
    // The screen stays up and its timers keep running while the video plays.
    void OnClickReviveButton();
    void OnClickCloseButton();

    Engine::Task CRScalingReviveButton();
    Engine::Task CRHanldingReviveSlider(float delay);
    Engine::Task CRHanldingCountDownText(float delay);

    UiTreeGroup canvasGroup;
    UiTreeRect reviveButtonTrans;
    UiTreeImage reviveSlider;
    UiTreeText countDownText;
};

} // namespace Velmora
