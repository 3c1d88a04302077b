/*
 * Runs the leaderboard screen as a chain of asynchronous answers. A show with a stored name, or a
 * newly confirmed one, leads through a connection check to ShowLeaderboard, and
 * CRCreatingLeaderboardItems then turns the board into rows. Two counters guard the chain: showing
 * changes on every open and close, so Asker can drop late answers, and boardFills lets a newer
 * board end an older fill. Rows come from GetLeaderboardItemController, which treats a hidden row
 * as free.
 */
#include "game/screens/LeaderboardViewController.h"

#include "engine/core/EngineObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/screens/UsernameRule.h"
#include "game/screens/ViewManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "game/services/StoredUsername.h"

#include <utility>

namespace Velmora {
void LeaderboardViewController::ConnectLayout(ScreenLayout& layout) {
    canvasGroup = layout.Group("canvasGroup");
    noLeaderboardPanelTrans = layout.Rect("noLeaderboardPanelTrans");
    servicesUnavailablePanelTrans = layout.Rect("servicesUnavailablePanelTrans");
    setUsernamePanelTrans = layout.Rect("setUsernamePanelTrans");
    leaderboardPanelTrans = layout.Rect("leaderboardPanelTrans");
    contentTrans = layout.ScrollArea("contentTrans");
    usernameInputField = layout.TextField("usernameInputField");
    localUsernameText = layout.Text("localUsernameText");
    usernameErrorText = layout.Text("usernameErrorText");
    usernameErrorTrans = layout.Rect("usernameErrorText");
    boardLoadingText = layout.Text("boardLoadingText");
    boardLoadingTrans = layout.Rect("boardLoadingText");
    // Read once from the layout, before any dots are added, so that each animation step starts
    // from the bare text and the dots do not pile up.
    boardLoadingMessage = std::string(boardLoadingText.Text());
    leaderboardItemControllerTemplate = layout.Element("leaderboardItemControllerTemplate");
    tree = &layout.Tree();
    // The rows need their two labels: checked on the template, which every row copies.
    for (const char* label : {"usernameText", "levelText"}) {
        const Engine::UiId id = tree->FindIn(leaderboardItemControllerTemplate, label);
        if (id == Engine::NoUiNode || !(*tree)[id].label) {
            throw ScreenLayoutError(
                std::string("element 'leaderboardItemControllerTemplate': needs a labelled '") + label +
                "' in it (each row shows it)");
        }
    }
    // A longer name could be typed but not kept.
    if (usernameInputField.MaxCharacters() > MostUsernameCharacters) {
        throw ScreenLayoutError("element 'usernameInputField': takes at most " +
                                std::to_string(MostUsernameCharacters) + " characters, the longest name");
    }
    (*tree)[leaderboardItemControllerTemplate].visible = false;
    // Rows point into the tree they were copied in, so rows made for an earlier layout must not be
    // reused with this one.
    listLeaderboardItemController.clear();
    layout.Handler("OnClickConfirmButton", [this] { OnClickConfirmButton(); });
    layout.Handler("OnClickCloseButton", [this] { OnClickCloseButton(); });
}

void LeaderboardViewController::OnShow() {
    // Raised before any request goes out, so the callbacks below capture this showing's number and
    // answers to earlier ones no longer match.
    ++showing;
    // An answer dropped by Asker never clears this flag. Without the reset, closing the screen
    // during a name check would leave the confirm button dead on the next show.
    registering = false;
    FadeInCanvasGroup(canvasGroup, 0.75f, 0.0f);
    // Null matches none of the four panels, so all are hidden and each branch below turns on just
    // the one it needs.
    ShowOnly(nullptr);
    LeaderboardService& leaderboard = ServicesManager::Leaderboard();
    // Without a board there is nothing to join or to wait for.
    if (!leaderboard.HasBoard()) {
        noLeaderboardPanelTrans.SetVisible(true);
        localUsernameText.SetText("");
        return;
    }
    if (!leaderboard.IsSetUsername()) {
        setUsernamePanelTrans.SetVisible(true);
        usernameErrorTrans.SetVisible(false);
        localUsernameText.SetText("");
        return;
    }
    // The rank is still unknown, so the line reads "#. name" until the row task finds the name on
    // the board and writes, say, "#3. name".
    localUsernameText.SetText("#. " + StoredUsername());
    ShowRankingLoading();
    // The callback holds a Ref and the showing's number instead of a bare this, because the answer
    // may come after the screen has closed or gone.
    leaderboard.CheckConnectedToDreamloServices(
        [self = Engine::Ref(this), asked = showing](bool isConnected) {
            LeaderboardViewController* screen = Asker(self, asked);
            if (screen == nullptr) {
                return;
            }
            if (!isConnected) {
                // Ends the dots task at its next step, since the loading line is hidden along with
                // the ranking panel.
                screen->boardLoading = false;
                screen->ShowOnly(&screen->servicesUnavailablePanelTrans);
                return;
            }
            screen->ShowLeaderboard();
        });
}

void LeaderboardViewController::OnClose() {
    // Counting the close as well makes pending answers stale at once, not just after the next
    // show.
    ++showing;
    for (LeaderboardItemController& row : listLeaderboardItemController) {
        row.SetActive(false);
    }
    canvasGroup.SetAlpha(0.0f);
    Object().SetActive(false);
}

// One registration per confirmation: while one is being checked, a press does nothing.
void LeaderboardViewController::OnClickConfirmButton() {
    if (registering) {
        return;
    }
    usernameErrorTrans.SetVisible(false);
    if (!IsAcceptedUsername(usernameInputField.Text())) {
        ShowUsernameError(InvalidUsernameMessage);
        return;
    }
    // Stays set through both service calls. A failed connection or a taken name clears it for
    // another try; after a success it stays set until the next OnShow, as the name panel has given
    // way to the ranking.
    registering = true;
    const Engine::Ref<LeaderboardViewController> self(this);
    const uint32_t asked = showing;
    ServicesManager::Leaderboard().CheckConnectedToDreamloServices([self, asked](bool isConnected) {
        LeaderboardViewController* screen = Asker(self, asked);
        if (screen == nullptr) {
            return;
        }
        if (!isConnected) {
            screen->registering = false;
            screen->ShowOnly(&screen->servicesUnavailablePanelTrans);
            return;
        }
        std::string username = TrimWhiteSpace(screen->usernameInputField.Text());
        // The trimmed name goes back into the field because the next callback reads it from there
        // to save it.
        screen->usernameInputField.SetText(username);
        ServicesManager::Leaderboard().CheckUsernameExists(std::move(username), [self, asked](bool isExists) {
            LeaderboardViewController* answered = Asker(self, asked);
            if (answered == nullptr) {
                return;
            }
            if (isExists) {
                answered->registering = false;
                answered->ShowUsernameError(TakenUsernameMessage);
                return;
            }
            answered->usernameErrorTrans.SetVisible(false);
            answered->ShowRankingLoading();
            // Saved before the add is requested: SetPlayerLeaderboardData is passed no name, so it
            // has to find it stored.
            Engine::PlayerPrefs::SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME,
                                           answered->usernameInputField.Text());
            answered->localUsernameText.SetText("N/A. " + StoredUsername());
            // The board is read once the add has been answered, so that it holds the new name.
            ServicesManager::Leaderboard().SetPlayerLeaderboardData([self, asked] {
                if (LeaderboardViewController* submitted = Asker(self, asked)) {
                    submitted->ShowLeaderboard();
                }
            });
        });
    });
}

void LeaderboardViewController::OnClickCloseButton() {
    if (ViewManager* views = ViewManager::Instance()) {
        views->OnShowView(ViewType::HOME_VIEW);
    }
}

// A row stays free until the caller activates it, so a second call before that returns the same
// one. The reference points into a vector that may reallocate when a row is added, so use it at
// once and do not keep it across a wait or another call.
LeaderboardItemController& LeaderboardViewController::GetLeaderboardItemController() {
    for (LeaderboardItemController& row : listLeaderboardItemController) {
        if (!row.Active()) {
            return row;
        }
    }
    // The template is hidden, and so is its copy until it is used.
    const Engine::UiId row = tree->Copy(leaderboardItemControllerTemplate, contentTrans);
    return listLeaderboardItemController.emplace_back(*tree, row);
}

void LeaderboardViewController::ShowRankingLoading() {
    ShowOnly(&leaderboardPanelTrans);
    boardLoading = true;
    boardLoadingTrans.SetVisible(true);
    boardLoadingText.SetText(boardLoadingMessage);
    if (tree != nullptr) {
        std::get<Engine::UiScrollArea>((*tree)[contentTrans].behaviour).offset = 0.0f;
    }
    // The task gets the current showing's number, so a loading line left over from an earlier
    // showing stops by itself.
    StartTask(CRShowingBoardLoading(showing));
}

Engine::Task LeaderboardViewController::CRShowingBoardLoading(uint32_t asked) {
    // dots runs 1, 2, 3 and back to 1 (3 % 3 + 1), a full round every three steps. The loop has no
    // end of its own; the check after the wait stops it.
    for (std::size_t dots = 1;; dots = dots % 3 + 1) {
        co_await Engine::WaitForSeconds(BoardLoadingStepSeconds);
        // Tested after the wait, because the board may have come or the screen closed in the
        // meantime.
        if (showing != asked || !boardLoading) {
            co_return;
        }
        boardLoadingText.SetText(boardLoadingMessage + std::string(dots, '.'));
    }
}

void LeaderboardViewController::ShowLeaderboard() {
    ServicesManager::Leaderboard().GetPlayerLeaderboardData(
        [self = Engine::Ref(this), asked = showing](std::vector<LeaderboardData> list) {
            // A board that comes after the screen closed, or for an earlier showing, makes no rows.
            if (LeaderboardViewController* screen = Asker(self, asked)) {
                screen->StartTask(screen->CRCreatingLeaderboardItems(std::move(list)));
            }
        });
}

// The list is taken by value so that it lives in the coroutine's frame: the rows are spread over
// many waits, long after the callback that delivered it has returned.
Engine::Task LeaderboardViewController::CRCreatingLeaderboardItems(std::vector<LeaderboardData> list) {
    // Each board fills the rows from the first: never two boards' rows at once.
    const uint32_t fill = ++boardFills;
    boardLoading = false;
    boardLoadingTrans.SetVisible(false);
    // Hiding the rows frees them for reuse. After a board of ten, a board of four refills the
    // first four and leaves the other six hidden.
    for (LeaderboardItemController& row : listLeaderboardItemController) {
        row.SetActive(false);
    }
    // The fill number is compared again after each wait. If a second board arrives while fill 1 is
    // waiting, boardFills becomes 2 and the first task ends without adding another row.
    for (std::size_t i = 0; i < list.size() && fill == boardFills; ++i) {
        const int rank = static_cast<int>(i) + 1;
        // A screen without a canvas has no rows to fill, but still finds the player's rank.
        if (tree != nullptr) {
            LeaderboardItemController& row = GetLeaderboardItemController();
            row.SetActive(true);
            row.OnSetup(rank, list[i]);
        }
        // The match is exact. If no entry has the stored name, the player's line keeps its "#. "
        // or "N/A. " prefix.
        if (list[i].Username() == StoredUsername()) {
            localUsernameText.SetText("#" + std::to_string(rank) + ". " + list[i].Username());
        }
        co_await Engine::WaitForSeconds(0.05f);
    }
}

// Panels are compared by address, so the argument must be one of these four members, or null to
// hide them all.
void LeaderboardViewController::ShowOnly(UiTreeRect* panel) {
    for (UiTreeRect* each : {&noLeaderboardPanelTrans, &servicesUnavailablePanelTrans, &setUsernamePanelTrans,
                             &leaderboardPanelTrans}) {
        each->SetVisible(each == panel);
    }
}

// A request made at showing 1 finds 2 after a close and 3 after a reopening, so its answer gets
// null both times. The Ref is resolved first, as the counter can only be read from a screen that
// still exists.
LeaderboardViewController*
LeaderboardViewController::Asker(const Engine::Ref<LeaderboardViewController>& self, uint32_t showing) {
    LeaderboardViewController* screen = self.Get();
    return screen != nullptr && screen->showing == showing ? screen : nullptr;
}

// The player mends the name where it stands: the field has the focus again (a press on the
// confirm button took it away).
void LeaderboardViewController::ShowUsernameError(const char* message) {
    usernameErrorText.SetText(message);
    usernameErrorTrans.SetVisible(true);
    usernameInputField.Focus();
}

} // namespace Velmora
