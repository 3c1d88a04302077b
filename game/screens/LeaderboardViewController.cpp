#include "game/screens/LeaderboardViewController.h"

#include "game/screens/ViewManager.h"

namespace Velmora {

void LeaderboardViewController::ConnectLayout(ScreenLayout& layout) {
    canvasGroup = layout.Group("canvasGroup");
    layout.Handler("OnClickCloseButton", [this] { OnClickCloseButton(); });
}

void LeaderboardViewController::OnShow() {
    FadeInCanvasGroup(canvasGroup, 0.75f, 0.0f);
}

void LeaderboardViewController::OnClose() {
    canvasGroup.SetAlpha(0.0f);
    Object().SetActive(false);
}

void LeaderboardViewController::OnClickCloseButton() {
    if (ViewManager* views = ViewManager::Instance()) {
        views->OnShowView(ViewType::HOME_VIEW);
    }
}

} // namespace Velmora
