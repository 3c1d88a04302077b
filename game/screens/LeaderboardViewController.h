#pragma once

#include "engine/core/GameObject.h"
#include "game/screens/BaseViewController.h"
#include "game/screens/UiTreeElements.h"

namespace Velmora {

// The leaderboard screen. For now it shows its title and a close button back to the home screen.
class LeaderboardViewController : public Engine::Behaviour<LeaderboardViewController, BaseViewController> {
public:
    LeaderboardViewController() { SetViewType(Velmora::ViewType::LEADERBOARD_VIEW); }

    void OnShow() override;
    void OnClose() override;

    // The close button's handler; the button has played its click before.
    void OnClickCloseButton();

protected:
    void ConnectLayout(ScreenLayout& layout) override;

private:
    UiTreeGroup canvasGroup;
};

} // namespace Velmora
