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

// The leaderboard screen. It shows one of four panels: this copy of the game has no board,
// the service cannot be reached, the player picks a name (new players), or the ranking, best
// first, with the player's own line and a loading line until the board has come. Its rows are
// copies of the layout's row template in its scroll area, made on demand and reused in list
// order on every show.
class LeaderboardViewController : public Engine::Behaviour<LeaderboardViewController, BaseViewController> {
public:
    static constexpr const char* InvalidUsernameMessage = "Please Choose A Different Username !";
    static constexpr const char* TakenUsernameMessage = "The Username Already Exists !";
    static constexpr float BoardLoadingStepSeconds = 0.3f;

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
    // One row every 0.05 s, from the first; a later board's task takes over the rows.
    Engine::Task CRCreatingLeaderboardItems(std::vector<LeaderboardData> list);
    // Adds a dot to the loading line every BoardLoadingStepSeconds while it shows.
    Engine::Task CRShowingBoardLoading(uint32_t asked);
    // Shows the ranking panel, its loading line and the first row at the top.
    void ShowRankingLoading();
    // Shows the board once it is read, while the screen is shown.
    void ShowLeaderboard();
    void ShowOnly(UiTreeRect* panel);
    void ShowUsernameError(const char* message);
    // The screen an answer was asked for, or null when the screen has gone, or closed or
    // opened again since it asked: an answer from an earlier showing changes nothing.
    static LeaderboardViewController* Asker(const Engine::Ref<LeaderboardViewController>& self,
                                            uint32_t showing);

    UiTreeGroup canvasGroup;
    UiTreeRect noLeaderboardPanelTrans;
    UiTreeRect servicesUnavailablePanelTrans;
    UiTreeRect setUsernamePanelTrans;
    UiTreeRect leaderboardPanelTrans;
    Engine::UiId contentTrans = Engine::NoUiNode;
    UiTreeTextField usernameInputField;
    UiTreeText localUsernameText;
    UiTreeText usernameErrorText;
    UiTreeRect usernameErrorTrans; // the error's element, shown and hidden
    UiTreeText boardLoadingText;
    UiTreeRect boardLoadingTrans;
    std::string boardLoadingMessage; // the loading line's own text, before its dots
    Engine::UiId leaderboardItemControllerTemplate = Engine::NoUiNode;
    Engine::UiTree* tree = nullptr;
    std::vector<LeaderboardItemController> listLeaderboardItemController;
    uint32_t showing = 0;      // counts the shows and closes
    uint32_t boardFills = 0;   // counts the boards put into the rows
    bool registering = false;  // a confirmed name is being checked and registered
    bool boardLoading = false; // the ranking waits for its board
};

} // namespace Velmora
