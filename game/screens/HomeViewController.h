#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "game/screens/BaseViewController.h"
#include "game/screens/UiTreeElements.h"

#include <cstdint>

namespace Velmora {

// The title screen of the "Home" scene: the game's name, the level played next, the play
// button, the share and leaderboard buttons and a fold-out row of settings (sound, music,
// rate the app, remove ads) behind the settings button. Shown in its closed pose, it drops
// its panels in and grows its title and play button.
class HomeViewController : public Engine::Behaviour<HomeViewController, BaseViewController> {
public:
    HomeViewController() { SetViewType(Velmora::ViewType::HOME_VIEW); }

    void OnShow() override;
    // Back to the closed pose at once (panels off screen, title and play button at no size,
    // the settings row folded away), then the screen's object switches off.
    void OnClose() override;

    // The buttons' handlers; each button has played its click before.
    void OnClickPlayButton();
    // Folds the settings row out, or back in on the next press (or on Back while it is out).
    void OnClickSettingButton();
    void OnClickShareButton();
    void OnClickSoundButton();
    void OnClickMusicButton();
    void OnClickLeaderboardButton();
    void OnClickRateAppButton();
    void OnClickRemoveAdsButton();

protected:
    void ConnectLayout(ScreenLayout& layout) override;

private:
    Engine::Task CRHandleSettingBtn();
    // Shows the on or the off button of each switch, as the sound service has it now.
    void RefreshSoundButtons();
    void RefreshMusicButtons();

    UiTreeRect topPanelTrans;
    UiTreeRect bottomPanelTrans;
    UiTreeRect gameNameTrans;
    UiTreeRect playButtonTrans;
    UiTreeRect soundButtonsTrans;
    UiTreeRect musicButtonsTrans;
    UiTreeRect rateAppButtonTrans;
    UiTreeRect removeAdsButtonTrans;
    UiTreeRect soundOnButtonTrans;
    UiTreeRect soundOffButtonTrans;
    UiTreeRect musicOnButtonTrans;
    UiTreeRect musicOffButtonTrans;
    UiTreeText currentLevelText;
    UiTreeButton settingButton;
    // 1 while the settings row is folded away, -1 while it is out.
    int32_t settingButtonTurn = 1;
};

} // namespace Velmora
