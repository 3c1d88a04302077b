#include "game/screens/HomeViewController.h"

#include "game/screens/ViewManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/StorePage.h"

#include <optional>
#include <string>

namespace Velmora {
namespace {

// Where the closed pose puts the panels (off the top and bottom edges) and the folded settings
// row (off the left edge for the switches, off the right for the rate and remove-ads buttons).
constexpr float TopPanelHiddenY = 200.0f;
constexpr float BottomPanelHiddenY = -500.0f;
constexpr float SwitchesFoldedX = -200.0f;
constexpr float StoreButtonsFoldedX = 200.0f;

// The settings row slides its first pair, then the second pair this much later.
constexpr float SettingRowSlideSeconds = 0.5f;
constexpr float SettingRowStaggerSeconds = 0.08f;

} // namespace

void HomeViewController::ConnectLayout(ScreenLayout& layout) {
    topPanelTrans = layout.Rect("topPanelTrans");
    bottomPanelTrans = layout.Rect("bottomPanelTrans");
    gameNameTrans = layout.Rect("gameNameTrans");
    playButtonTrans = layout.Rect("playButtonTrans");
    soundButtonsTrans = layout.Rect("soundButtonsTrans");
    musicButtonsTrans = layout.Rect("musicButtonsTrans");
    rateAppButtonTrans = layout.Rect("rateAppButtonTrans");
    removeAdsButtonTrans = layout.Rect("removeAdsButtonTrans");
    soundOnButtonTrans = layout.Rect("soundOnButtonTrans");
    soundOffButtonTrans = layout.Rect("soundOffButtonTrans");
    musicOnButtonTrans = layout.Rect("musicOnButtonTrans");
    musicOffButtonTrans = layout.Rect("musicOffButtonTrans");
    currentLevelText = layout.Text("currentLevelText");
    settingButton = layout.Button("settingButton");

    layout.Handler("OnClickPlayButton", [this] { OnClickPlayButton(); });
    layout.Handler("OnClickSettingButton", [this] { OnClickSettingButton(); });
    layout.Handler("OnClickShareButton", [this] { OnClickShareButton(); });
    layout.Handler("OnClickSoundButton", [this] { OnClickSoundButton(); });
    layout.Handler("OnClickMusicButton", [this] { OnClickMusicButton(); });
    layout.Handler("OnClickLeaderboardButton", [this] { OnClickLeaderboardButton(); });
    layout.Handler("OnClickRateAppButton", [this] { OnClickRateAppButton(); });
    layout.Handler("OnClickRemoveAdsButton", [this] { OnClickRemoveAdsButton(); });
}

// The settings row is not moved: it stays folded where the closed pose put it.
void HomeViewController::OnShow() {
    MoveToY(topPanelTrans, 0.0f, 0.5f);
    MoveToY(bottomPanelTrans, 0.0f, 0.75f);
    ScaleRectTransform(gameNameTrans, {0.0f, 0.0f}, {1.0f, 1.0f}, 1.0f);
    ScaleRectTransform(playButtonTrans, {0.0f, 0.0f}, {1.0f, 1.0f}, 0.5f);
    settingButtonTurn = 1;
    settingButton.SetAction(std::nullopt);
    currentLevelText.SetText("LEVEL: " + std::to_string(NextLevel()));
    RefreshSoundButtons();
    RefreshMusicButtons();
}

void HomeViewController::OnClose() {
    PlaceAtY(topPanelTrans, TopPanelHiddenY);
    PlaceAtY(bottomPanelTrans, BottomPanelHiddenY);
    gameNameTrans.SetLocalScale({0.0f, 0.0f, 0.0f});
    playButtonTrans.SetLocalScale({0.0f, 0.0f, 0.0f});
    PlaceAtX(soundButtonsTrans, SwitchesFoldedX);
    PlaceAtX(musicButtonsTrans, SwitchesFoldedX);
    PlaceAtX(rateAppButtonTrans, StoreButtonsFoldedX);
    PlaceAtX(removeAdsButtonTrans, StoreButtonsFoldedX);
    Object().SetActive(false);
}

void HomeViewController::OnClickPlayButton() {
    LoadScene("Ingame", 0.25f);
}

void HomeViewController::OnClickSettingButton() {
    settingButtonTurn = -settingButtonTurn;
    // Back folds the row away while it is out; folded, Back has nothing to do here.
    settingButton.SetAction(settingButtonTurn == -1 ? std::optional(Engine::UiAction::Back) : std::nullopt);
    StartTask(CRHandleSettingBtn());
}

void HomeViewController::OnClickShareButton() {
    ServicesManager::Share().ShareScreenshot();
}

void HomeViewController::OnClickSoundButton() {
    ServicesManager::Sound().ToggleSound();
    RefreshSoundButtons();
}

void HomeViewController::OnClickMusicButton() {
    ServicesManager::Sound().ToggleMusic();
    RefreshMusicButtons();
}

void HomeViewController::OnClickLeaderboardButton() {
    if (ViewManager* views = ViewManager::Instance()) {
        views->OnShowView(ViewType::LEADERBOARD_VIEW);
    }
}

void HomeViewController::OnClickRateAppButton() {
    OpenStorePage();
}

// The button has played its click; there is nothing to buy yet.
void HomeViewController::OnClickRemoveAdsButton() {}

// A press while the row still slides starts another fold from wherever the elements are; the
// earlier one is not stopped, and each keeps the target it was started with.
Engine::Task HomeViewController::CRHandleSettingBtn() {
    const bool goingOut = settingButtonTurn == -1;
    const float switchesX = goingOut ? 0.0f : SwitchesFoldedX;
    const float storeButtonsX = goingOut ? 0.0f : StoreButtonsFoldedX;
    MoveToX(soundButtonsTrans, switchesX, SettingRowSlideSeconds);
    MoveToX(rateAppButtonTrans, storeButtonsX, SettingRowSlideSeconds);
    co_await Engine::WaitForSeconds(SettingRowStaggerSeconds);
    MoveToX(musicButtonsTrans, switchesX, SettingRowSlideSeconds);
    MoveToX(removeAdsButtonTrans, storeButtonsX, SettingRowSlideSeconds);
}

void HomeViewController::RefreshSoundButtons() {
    const bool off = ServicesManager::Sound().IsSoundOff();
    soundOnButtonTrans.SetVisible(!off);
    soundOffButtonTrans.SetVisible(off);
}

void HomeViewController::RefreshMusicButtons() {
    const bool off = ServicesManager::Sound().IsMusicOff();
    musicOnButtonTrans.SetVisible(!off);
    musicOffButtonTrans.SetVisible(off);
}

} // namespace Velmora
