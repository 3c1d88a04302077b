#include "game/screens/LeaderboardViewController.h"

#include "engine/core/EngineObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/screens/UsernameRule.h"
#include "game/screens/ViewManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"

#include <utility>

namespace Velmora {
namespace {

std::string StoredUsername() {
    return Engine::PlayerPrefs::GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "");
}

} // namespace

void LeaderboardViewController::ConnectLayout(ScreenLayout& layout) {
    canvasGroup = layout.Group("canvasGroup");
    servicesUnavailablePanelTrans = layout.Rect("servicesUnavailablePanelTrans");
    setUsernamePanelTrans = layout.Rect("setUsernamePanelTrans");
    leaderboardPanelTrans = layout.Rect("leaderboardPanelTrans");
    contentTrans = layout.ScrollArea("contentTrans");
    usernameInputField = layout.TextField("usernameInputField");
    localUsernameText = layout.Text("localUsernameText");
    usernameErrorText = layout.Text("usernameErrorText");
    usernameErrorTrans = layout.Rect("usernameErrorText");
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
    (*tree)[leaderboardItemControllerTemplate].visible = false;
    listLeaderboardItemController.clear();
    layout.Handler("OnClickConfirmButton", [this] { OnClickConfirmButton(); });
    layout.Handler("OnClickCloseButton", [this] { OnClickCloseButton(); });
}

void LeaderboardViewController::OnShow() {
    ++showing;
    FadeInCanvasGroup(canvasGroup, 0.75f, 0.0f);
    ShowOnly(nullptr);
    LeaderboardService& leaderboard = ServicesManager::Leaderboard();
    if (!leaderboard.IsSetUsername()) {
        setUsernamePanelTrans.SetVisible(true);
        usernameErrorTrans.SetVisible(false);
        localUsernameText.SetText("");
        return;
    }
    localUsernameText.SetText("#. " + StoredUsername());
    leaderboard.CheckConnectedToDreamloServices(
        [self = Engine::Ref(this), asked = showing](bool isConnected) {
            LeaderboardViewController* screen = Asker(self, asked);
            if (screen == nullptr) {
                return;
            }
            if (!isConnected) {
                screen->servicesUnavailablePanelTrans.SetVisible(true);
                return;
            }
            screen->leaderboardPanelTrans.SetVisible(true);
            screen->ShowLeaderboard();
        });
}

void LeaderboardViewController::OnClose() {
    ++showing;
    for (LeaderboardItemController& row : listLeaderboardItemController) {
        row.SetActive(false);
    }
    canvasGroup.SetAlpha(0.0f);
    Object().SetActive(false);
}

void LeaderboardViewController::OnClickConfirmButton() {
    usernameErrorTrans.SetVisible(false);
    if (!IsAcceptedUsername(usernameInputField.Text())) {
        ShowUsernameError(InvalidUsernameMessage);
        return;
    }
    const Engine::Ref<LeaderboardViewController> self(this);
    const uint32_t asked = showing;
    ServicesManager::Leaderboard().CheckConnectedToDreamloServices([self, asked](bool isConnected) {
        LeaderboardViewController* screen = Asker(self, asked);
        if (screen == nullptr) {
            return;
        }
        if (!isConnected) {
            screen->ShowOnly(&screen->servicesUnavailablePanelTrans);
            return;
        }
        std::string username = TrimWhiteSpace(screen->usernameInputField.Text());
        screen->usernameInputField.SetText(username);
        ServicesManager::Leaderboard().CheckUsernameExists(std::move(username), [self, asked](bool isExists) {
            LeaderboardViewController* answered = Asker(self, asked);
            if (answered == nullptr) {
                return;
            }
            if (isExists) {
                answered->ShowUsernameError(TakenUsernameMessage);
                return;
            }
            answered->usernameErrorTrans.SetVisible(false);
            answered->ShowOnly(&answered->leaderboardPanelTrans);
            Engine::PlayerPrefs::SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME,
                                           answered->usernameInputField.Text());
            answered->localUsernameText.SetText("N/A. " + StoredUsername());
            ServicesManager::Leaderboard().SetPlayerLeaderboardData();
            answered->ShowLeaderboard();
        });
    });
}

void LeaderboardViewController::OnClickCloseButton() {
    if (ViewManager* views = ViewManager::Instance()) {
        views->OnShowView(ViewType::HOME_VIEW);
    }
}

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

void LeaderboardViewController::ShowLeaderboard() {
    ServicesManager::Leaderboard().GetPlayerLeaderboardData(
        [self = Engine::Ref(this), asked = showing](std::vector<LeaderboardData> list) {
            // A board that comes after the screen closed, or for an earlier showing, makes no rows.
            if (LeaderboardViewController* screen = Asker(self, asked)) {
                screen->StartTask(screen->CRCreatingLeaderboardItems(std::move(list)));
            }
        });
}

Engine::Task LeaderboardViewController::CRCreatingLeaderboardItems(std::vector<LeaderboardData> list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int rank = static_cast<int>(i) + 1;
        // A screen without a canvas has no rows to fill, but still finds the player's rank.
        if (tree != nullptr) {
            LeaderboardItemController& row = GetLeaderboardItemController();
            row.SetActive(true);
            row.OnSetup(rank, list[i]);
        }
        if (list[i].Username() == StoredUsername()) {
            localUsernameText.SetText("#" + std::to_string(rank) + ". " + list[i].Username());
        }
        co_await Engine::WaitForSeconds(0.05f);
    }
}

void LeaderboardViewController::ShowOnly(UiTreeRect* panel) {
    for (UiTreeRect* each :
         {&servicesUnavailablePanelTrans, &setUsernamePanelTrans, &leaderboardPanelTrans}) {
        each->SetVisible(each == panel);
    }
}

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
