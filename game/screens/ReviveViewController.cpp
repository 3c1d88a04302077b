#include "game/screens/ReviveViewController.h"

#include "engine/core/Clock.h"
#include "engine/math/Math.h"
#include "game/common/RunView.h"
#include "game/screens/FloatText.h"
#include "game/services/ServicesManager.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace Velmora {
namespace {

constexpr float FadeInSeconds = 1.0f;
constexpr float TimersDelay = 0.75f;
constexpr Engine::Vector3 PulseSmall{0.8f, 0.8f, 0.8f};
constexpr Engine::Vector3 PulseFull{1.0f, 1.0f, 1.0f};
constexpr float PulseHalfPeriod = 0.25f;

// The wait of the run being revived. Shown outside a level there is no run to wait for,
// so the timers run out at once and end nothing.
float ReviveWaitTime() {
    const RunFlow* flow = RunFlow::Current();
    return flow != nullptr ? flow->ReviveWaitTime() : 0.0f;
}

// Read again at each use: the screen outlives the level it was shown for.
void EndRun() {
    if (RunFlow* flow = RunFlow::Current()) {
        flow->GameOver();
    }
}

} // namespace

void ReviveViewController::ConnectLayout(ScreenLayout& layout) {
    canvasGroup = layout.Group("canvasGroup");
    reviveButtonTrans = layout.Rect("reviveButtonTrans");
    reviveSlider = layout.Image("reviveSlider");
    countDownText = layout.Text("countDownText");
    layout.Handler("OnClickReviveButton", [this] { OnClickReviveButton(); });
    layout.Handler("OnClickCloseButton", [this] { OnClickCloseButton(); });
}

void ReviveViewController::OnShow() {
    offer = Offer::Open;
    FadeInCanvasGroup(canvasGroup, FadeInSeconds, 0.0f);
    StartTask(CRScalingReviveButton());
    StartTask(CRHanldingReviveSlider(TimersDelay));
    StartTask(CRHanldingCountDownText(TimersDelay));
}

void ReviveViewController::OnClose() {
    canvasGroup.SetAlpha(0.0f);
    reviveSlider.SetFillAmount(1.0f);
    reviveButtonTrans.SetLocalScale(PulseFull);
    Object().SetActive(false);
}

void ReviveViewController::OnClickReviveButton() {
    if (offer != Offer::Open) {
        return;
    }
    offer = Offer::Answered;
    ServicesManager::Ads().ShowRewardedVideoAd();
}

void ReviveViewController::OnClickCloseButton() {
    if (offer != Offer::Open) {
        return;
    }
    offer = Offer::Answered;
    EndRun();
}

// Linear, one half-period growing and one shrinking, until the screen is switched off.
Engine::Task ReviveViewController::CRScalingReviveButton() {
    reviveButtonTrans.SetLocalScale(PulseSmall);
    while (Object().ActiveInHierarchy()) {
        for (const auto& [from, to] : {std::pair{PulseSmall, PulseFull}, std::pair{PulseFull, PulseSmall}}) {
            float t = 0.0f;
            while (t < PulseHalfPeriod) {
                t += Time().DeltaTime();
                reviveButtonTrans.SetLocalScale(from +
                                                (to - from) * std::clamp(t / PulseHalfPeriod, 0.0f, 1.0f));
                co_await Engine::NextFrame();
            }
        }
    }
}

// Sums the frames' deltas, so it runs apart from the count-down's one-second waits. An answer
// stops it where it stands.
Engine::Task ReviveViewController::CRHanldingReviveSlider(float delay) {
    countDownText.SetText(FloatText(ReviveWaitTime()));
    co_await Engine::WaitForSeconds(delay);
    const float waitTime = ReviveWaitTime();
    float t = 0.0f;
    while (t < waitTime) {
        if (offer != Offer::Open) {
            co_return;
        }
        t += Time().DeltaTime();
        reviveSlider.SetFillAmount(1.0f - std::clamp(t / waitTime, 0.0f, 1.0f));
        co_await Engine::NextFrame();
    }
    if (offer == Offer::Open) {
        offer = Offer::TimedOut;
        EndRun();
    }
}

// Whole seconds off the wait while it is above 0, so a wait of 3.5 ends on -0.5. A press stops
// it; the bar running out in the same frame as its last second does not.
Engine::Task ReviveViewController::CRHanldingCountDownText(float delay) {
    float n = ReviveWaitTime();
    countDownText.SetText(FloatText(n));
    co_await Engine::WaitForSeconds(delay);
    while (n > 0.0f) {
        n -= 1.0f;
        co_await Engine::WaitForSeconds(1.0f);
        if (offer == Offer::Answered) {
            co_return;
        }
        countDownText.SetText(FloatText(n));
    }
}

} // namespace Velmora
