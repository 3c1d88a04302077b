/*
 * Runs the screen shown when a run ends. OnShow animates the panels in from the pose OnClose left
 * them in and picks the completed or failed elements from the current RunFlow, so the two methods
 * must stay in step: what one animates, the other resets. The buttons either load a scene after a
 * short delay or hand over to the share service or the store page.
 */
#include "game/screens/EndGameViewController.h"

#include "game/common/RunView.h"
#include "game/services/ServicesManager.h"
#include "game/services/StorePage.h"

#include <string>

namespace Velmora {
namespace {

// Offsets for the closed pose; both panels rest at 0 when shown.
constexpr float TopPanelHiddenY = 300.0f;
constexpr float BottomPanelHiddenY = -500.0f;

// Without a level being played there is nothing completed.
bool LevelCompleted() {
    // A null flow counts as not completed, so the screen then shows the failed image and the
    // replay button.
    const RunFlow* flow = RunFlow::Current();
    return flow != nullptr && flow->IngameState() == IngameState::Ingame_CompleteLevel;
}

} // namespace

void EndGameViewController::ConnectLayout(ScreenLayout& layout) {
    // The strings are the element names looked up in the layout, "bottonPanelTrans" included, so a
    // rename has to be made in both places.
    mainCanvasGroup = layout.Group("mainCanvasGroup");
    topPanelTrans = layout.Rect("topPanelTrans");
    mainButtonsPanelTrans = layout.Rect("mainButtonsPanelTrans");
    bottonPanelTrans = layout.Rect("bottonPanelTrans");
    levelCompletedImageTrans = layout.Rect("levelCompletedImageTrans");
    levelFailedImageTrans = layout.Rect("levelFailedImageTrans");
    nextLevelButtonTrans = layout.Rect("nextLevelButtonTrans");
    replayLevelButtonTrans = layout.Rect("replayLevelButtonTrans");
    currentLevelText = layout.Text("currentLevelText");

    layout.Handler("OnClickPlayButton", [this] { OnClickPlayButton(); });
    layout.Handler("OnClickShareButton", [this] { OnClickShareButton(); });
    layout.Handler("OnClickRateAppButton", [this] { OnClickRateAppButton(); });
    layout.Handler("OnClickHomeButton", [this] { OnClickHomeButton(); });
}

// A completed level has stored the next one already, so its label shows the level that comes
// next and a failed one the level just played.
void EndGameViewController::OnShow() {
    FadeInCanvasGroup(mainCanvasGroup, 0.75f, 0.0f);
    MoveToY(topPanelTrans, 0.0f, 0.5f);
    MoveToY(bottonPanelTrans, 0.0f, 0.5f);
    ScaleRectTransform(mainButtonsPanelTrans, {0.0f, 0.0f}, {1.0f, 1.0f}, 0.5f);
    // Read once, so that the image and the button of each pair agree.
    const bool completed = LevelCompleted();
    levelCompletedImageTrans.SetVisible(completed);
    nextLevelButtonTrans.SetVisible(completed);
    levelFailedImageTrans.SetVisible(!completed);
    replayLevelButtonTrans.SetVisible(!completed);
    currentLevelText.SetText("Level: " + std::to_string(NextLevel()));
}

void EndGameViewController::OnClose() {
    mainCanvasGroup.SetAlpha(0.0f);
    // MoveToY starts from the panel's current position and does nothing once it is at its target.
    // Without this reset the panels would stay at 0 and the next OnShow would not slide them.
    PlaceAtY(topPanelTrans, TopPanelHiddenY);
    PlaceAtY(bottonPanelTrans, BottomPanelHiddenY);
    mainButtonsPanelTrans.SetLocalScale({0.0f, 0.0f, 0.0f});
    // Switching off also stops entrance tasks still running, which could otherwise overwrite the
    // pose set above.
    Object().SetActive(false);
}

void EndGameViewController::OnClickPlayButton() {
    LoadScene("Ingame", 0.25f);
}

void EndGameViewController::OnClickShareButton() {
    ServicesManager::Share().ShareScreenshot();
}

void EndGameViewController::OnClickRateAppButton() {
    OpenStorePage();
}

void EndGameViewController::OnClickHomeButton() {
    LoadScene("Home", 0.25f);
}

} // namespace Velmora
