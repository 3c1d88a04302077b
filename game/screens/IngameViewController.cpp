/*
 * Ties the in-play panel to the run's shared state. OnShow takes the level from RunFlow, and
 * Update measures the current ball against the finish distance that SetFinishZPosition stored.
 * OnClose drops the panel back to its hidden height, which gives the next OnShow a distance to
 * slide.
 */
#include "game/screens/IngameViewController.h"

#include "engine/core/Clock.h"
#include "game/common/RunView.h"
#include "game/screens/LevelTexts.h"

#include <algorithm>

namespace Velmora {
namespace {

constexpr float ShownPanelY = 250.0f;
constexpr float HiddenPanelY = -150.0f;
constexpr float PanelSlideSeconds = 0.5f;

} // namespace

void IngameViewController::ConnectLayout(ScreenLayout& layout) {
    bottomPanelTrans = layout.Rect("bottomPanelTrans");
    levelSlider = layout.Image("levelSlider");
    currentLevelText = layout.Text("currentLevelText");
    nextLevelText = layout.Text("nextLevelText");
    swipeHint.Connect(layout);
}

void IngameViewController::SetFinishZPosition(float finishZPos) {
    finishZ = finishZPos;
    ++finishZUpdates;
}

void IngameViewController::OnShow() {
    const Engine::Vector2 panel = bottomPanelTrans.AnchoredPosition();
    MoveRectTransform(bottomPanelTrans, panel, {panel.x, ShownPanelY}, PanelSlideSeconds);
    const RunFlow* flow = RunFlow::Current();
    if (flow != nullptr) {
        SetLevelTexts(currentLevelText, nextLevelText, flow->CurrentLevel(),
                      LevelAfter(flow->CurrentLevel()));
    }
    swipeHint.Show(flow != nullptr ? flow->CurrentLevel() : 0);
}

void IngameViewController::OnClose() {
    bottomPanelTrans.SetAnchoredPosition({bottomPanelTrans.AnchoredPosition().x, HiddenPanelY});
    swipeHint.Hide();
    Object().SetActive(false);
}

void IngameViewController::Update() {
    const RunningBall* ball = RunningBall::Current();
    // Runs ahead of the early return, so the hint is updated even with no ball or one that is not
    // living.
    swipeHint.Update(ball, Time().DeltaTime());
    // A positive finishZ also guards the division: with finishZ 200, a ball at z 50 gives 0.25,
    // and one at z 210 is clamped to 1.
    if (ball == nullptr || ball->PlayerState() != PlayerState::Player_Living || finishZ <= 0.0f) {
        return;
    }
    levelSlider.SetFillAmount(std::clamp(ball->WorldPosition().z / finishZ, 0.0f, 1.0f));
}

} // namespace Velmora
