/*
 * Fills a panel's level texts and progress bar from the current RunFlow whenever OnShow is called.
 * Connect has to find the elements first, which Awake sees to, and OnDisable parks the panel at
 * its hidden height.
 */
#include "game/screens/PlayingViewController.h"

#include "engine/core/GameObject.h"
#include "game/common/RunView.h"
#include "game/screens/BaseViewController.h"
#include "game/screens/LevelTexts.h"
#include "game/screens/ScreenLayout.h"

#include <optional>

namespace Velmora {
namespace {

constexpr float HiddenPanelY = -200.0f;

} // namespace

void PlayingViewController::Connect() {
    std::optional<ScreenLayout> layout = ScreenLayout::Of(Object());
    if (!layout) {
        return;
    }
    levelProgressTrans = layout->Rect("levelProgressTrans");
    levelProgressFilterImg = layout->Image("levelProgressFilterImg");
    currentLevelTxt = layout->Text("currentLevelTxt");
    nextLevelTxt = layout->Text("nextLevelTxt");
}

void PlayingViewController::OnShow() {
    const RunFlow* flow = RunFlow::Current();
    // Outside a run there is no level to read, so the texts and the fill keep their last values.
    if (flow == nullptr) {
        return;
    }
    SetLevelTexts(currentLevelTxt, nextLevelTxt, flow->CurrentLevel(),
                  BaseViewController::LevelAfter(flow->CurrentLevel()));
    if (!flow->IsRevived()) {
        levelProgressFilterImg.SetFillAmount(0.0f);
    }
}

void PlayingViewController::OnDisable() {
    // Only the height changes; x is read back so the panel keeps its horizontal place.
    levelProgressTrans.SetAnchoredPosition({levelProgressTrans.AnchoredPosition().x, HiddenPanelY});
}

} // namespace Velmora
