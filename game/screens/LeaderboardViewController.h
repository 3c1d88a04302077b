#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/ui/UiTree.h"
#include "game/screens/BaseViewController.h"
#include "game/screens/LeaderboardItemController.h"
#include "game/screens/UiTreeElements.h"
#include "game/services/LeaderboardData.h"

#include <string>
#include <vector>

namespace Velmora {

// The leaderboard screen. It shows one of three panels: the service cannot be reached, the
// player picks a name (new players), or the ranking, best first, with the player's own line.
// Its rows are copies of the layout's row template in its scroll area, made on demand and
// reused in list order on every show.
class LeaderboardViewController : public Engine::Behaviour<LeaderboardViewController, BaseViewController> {
public:
    static constexpr const char* InvalidUsernameMessage = "Please Choose A Different Username !";
    static constexpr const char* TakenUsernameMessage = "The Username Already Exists !";

    LeaderboardViewController() { SetViewType(Velmora::ViewType::LEADERBOARD_VIEW); }

    void OnShow() override;
    // Every row hidden, transparent, then switched off (which ends the row task).
    void OnClose() override;

    // The buttons' handlers; each button has played its click before.
    void OnClickConfirmButton();
    void OnClickCloseButton();

    // The first row not in use, or a new one (not in use yet) when every row is.
    LeaderboardItemController& GetLeaderboardItemController();
    const std::vector<LeaderboardItemController>& Rows() const { return listLeaderboardItemController; }

protected:
    void ConnectLayout(ScreenLayout& layout) override;

private:
    // One row every 0.05 s, from the first.
    Engine::Task CRCreatingLeaderboardItems(std::vector<LeaderboardData> list);
    // Shows the board once it is read, while the screen is shown.
    void ShowLeaderboard();
    void ShowOnly(UiTreeRect* panel);
    void ShowUsernameError(const char* message);
    // The screen an answer was asked for, or null when the screen has gone, or closed or
    // opened again since it asked: an answer from an earlier showing changes nothing.
    static LeaderboardViewController* Asker(const Engine::Ref<LeaderboardViewController>& self,
                                            uint32_t showing);

    UiTreeGroup canvasGroup;
    UiTreeRect servicesUnavailablePanelTrans;
    UiTreeRect setUsernamePanelTrans;
    UiTreeRect leaderboardPanelTrans;
    Engine::UiId contentTrans = Engine::NoUiNode;
    UiTreeTextField usernameInputField;
    UiTreeText localUsernameText;
    UiTreeText usernameErrorText;
    UiTreeRect usernameErrorTrans; // the error's element, shown and hidden
    Engine::UiId leaderboardItemControllerTemplate = Engine::NoUiNode;
    Engine::UiTree* tree = nullptr;
    std::vector<LeaderboardItemController> listLeaderboardItemController;
    uint32_t showing = 0; // counts the shows and closes
};

} // namespace Velmora
