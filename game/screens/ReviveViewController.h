#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "game/screens/BaseViewController.h"
#include "game/screens/UiTreeElements.h"

namespace Velmora {

// The revive offer after a burst: the screen fades in, its revive button pulses, a bar
// drains over the game flow's ReviveWaitTime and whole seconds count down. Revive asks for
// the rewarded video (the ads hand its outcome to the game flow); close, or the bar running
// empty, ends the run. The offer takes one answer: a press stops the timers, and after any
// answer, the timers running out included, the buttons do nothing.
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
    // Where the offer stands: a video asked for or the run ended must not be undone by a late
    // press or by the timers.
    enum class Offer { Open, Answered, TimedOut };

    // The screen stays up, its timers stopped, until the ads hand the video's outcome over.
    void OnClickReviveButton();
    void OnClickCloseButton();

    Engine::Task CRScalingReviveButton();
    Engine::Task CRHanldingReviveSlider(float delay);
    Engine::Task CRHanldingCountDownText(float delay);

    UiTreeGroup canvasGroup;
    UiTreeRect reviveButtonTrans;
    UiTreeImage reviveSlider;
    UiTreeText countDownText;
    Offer offer = Offer::Open;
};

} // namespace Velmora
