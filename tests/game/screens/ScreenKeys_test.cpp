// The desktop's keys on the shipped screens, as the window hands them to the UI: Back (Esc)
// closes the leaderboard, folds the home screen's settings row and leaves the end-game screen
// for home; Confirm (Enter) confirms the typed name. The name field keeps the focus when a name
// is refused and says when it is full. Presses and typing come through the UiSystem as a
// player's do.
#include "engine/core/Scene.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/ScreenContent.h"
#include "game/screens/HomeViewController.h"
#include "game/screens/LeaderboardViewController.h"
#include "game/screens/LoadingManager.h"
#include "game/screens/ViewManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/engine/ui/ScriptedTyping.h"
#include "tests/support/LeaderboardFixture.h"
#include "tests/support/TestScreens.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using namespace std::chrono_literals;
using Engine::EditKey;
using Engine::UiAction;
using Engine::Testing::ScriptedTyping;

const std::filesystem::path shippedScreens = std::filesystem::path(VELMORA_CONTENT_DIR) / "screens.json";

// The home scene's app objects with the game's leaderboard client and the shipped screens, the
// UI over a scripted pointer with scripted typing, and an empty "Loading" scene to leave for.
class ScreenKeysTest : public LeaderboardFixture {
protected:
    ScreenKeysTest() {
        runtime.AddSystem(pointer);
        runtime.AddSystem(ui);
        ui.SetTyping(&typing, nullptr);
        RegisterHome(Settings(), screens.Templates());
        runtime.Scenes().Register("Loading", [](Engine::Scene&) {});
        runtime.Scenes().LoadScene("Home");
    }
    ~ScreenKeysTest() override {
        runtime.RemoveSystem(ui);
        runtime.RemoveSystem(pointer);
    }

    ViewManager& Views() const { return *ViewManager::Instance(); }
    static Engine::UiScreen& UiOf(const BaseViewController& screen) {
        return screen.Object().GetComponent<Engine::Canvas>()->Screen();
    }
    // Shows the screen and lets it fade in far enough to be pressed.
    void ShowFor(ViewType view) {
        Views().OnShowView(view);
        StepFor(300ms);
    }
    void Key(UiAction action) {
        ui.QueueAction(action);
        StepFor(50ms);
    }
    // A press and release in the middle of the screen's element, with what is typed after it.
    void Tap(const BaseViewController& screen, std::string_view element,
             std::vector<ScriptedTyping::Stroke> typed = {}) {
        const Engine::UiScreen& layout = UiOf(screen);
        const Engine::Rect2 rect = layout.Layout()[layout.Tree().Find(element)].placement.ScreenRect();
        const Engine::Vector2 middle = (rect.min + rect.max) * 0.5f;
        const int64_t next = runtime.GetClock().FrameCount() + 1;
        pointer.Queue(next, Engine::PointerAction::Down, middle);
        pointer.Queue(next, Engine::PointerAction::Up, middle);
        typing.Queue({ScriptedTyping::PointerPress{}});
        typing.Queue(std::move(typed));
        StepFor(50ms);
    }
    void Type(std::vector<ScriptedTyping::Stroke> typed) {
        typing.Queue(std::move(typed));
        StepFor(50ms);
    }

    LeaderboardViewController& Leaderboard() const { return *Views().LeaderboardViewController(); }
    Engine::UiNode& Node(std::string_view name) const { return Element(Leaderboard(), name); }
    bool FieldFocused() const {
        const Engine::UiScreen& screen = UiOf(Leaderboard());
        return screen.Focused() == screen.Tree().Find("usernameInputField");
    }
    std::string StoredName() const { return prefs.GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, ""); }

    ScreenContent screens = LoadScreenContent(shippedScreens);
    Engine::ScriptedPointer pointer{runtime.GetClock()};
    Engine::UiSystem ui{pointer};
    Engine::BackendSlot<Engine::UiSystem>::Scope uiInstalled = Engine::UiSystem::Use(ui);
    ScriptedTyping typing;
};

TEST_F(ScreenKeysTest, BackClosesTheLeaderboard) {
    ShowFor(ViewType::LEADERBOARD_VIEW);
    Key(UiAction::Confirm);
    EXPECT_EQ(Views().ActiveViewType(), ViewType::LEADERBOARD_VIEW)
        << "nothing to confirm on the name panel yet";
    Key(UiAction::Back);
    EXPECT_EQ(Views().ActiveViewType(), ViewType::HOME_VIEW);
}

TEST_F(ScreenKeysTest, EnterConfirmsTheNameAndARefusedNameKeepsTheFieldFocused) {
    server.Add("Anna", 3);
    ShowFor(ViewType::LEADERBOARD_VIEW);
    Tap(Leaderboard(), "usernameInputField", {"1Al"});
    Key(UiAction::Confirm);
    EXPECT_TRUE(Node("usernameErrorText").visible);
    EXPECT_TRUE(FieldFocused());
    // The confirm button's press takes the focus; the refusal gives it back.
    Type({EditKey::Backspace, EditKey::Backspace, EditKey::Backspace, "A"});
    Tap(Leaderboard(), "confirmButton");
    EXPECT_TRUE(Node("usernameErrorText").visible);
    EXPECT_TRUE(FieldFocused());
    Type({"nna"});
    Key(UiAction::Confirm);
    ASSERT_TRUE(StepUntil(
        [this] { return Node("usernameErrorText").label->text == "The Username Already Exists !"; }));
    EXPECT_TRUE(FieldFocused()) << "taken";
    Type({EditKey::Backspace, EditKey::Backspace, EditKey::Backspace, "l Bo"});
    Key(UiAction::Confirm);
    ASSERT_TRUE(StepUntil([this] { return Node("leaderboardPanelTrans").visible; }));
    EXPECT_EQ(StoredName(), "Al Bo");
    // The hidden field gives the focus up when the screen is next laid out.
    StepFor(50ms);
    EXPECT_FALSE(ui.WantsTyping()) << "the name panel has gone";
    Key(UiAction::Confirm);
    EXPECT_TRUE(Node("leaderboardPanelTrans").visible) << "nothing to confirm on the ranking";
}

TEST_F(ScreenKeysTest, TheNameFieldSaysWhenItIsFull) {
    ShowFor(ViewType::LEADERBOARD_VIEW);
    EXPECT_FALSE(Node("usernameFullText").visible);
    Tap(Leaderboard(), "usernameInputField", {"Bartholomew Jon"});
    EXPECT_FALSE(Node("usernameFullText").visible) << "15 of 16";
    Type({"es"});
    EXPECT_EQ(Node("usernameInputField").label->text, "Bartholomew Jone");
    EXPECT_TRUE(Node("usernameFullText").visible);
    Type({EditKey::Backspace});
    EXPECT_FALSE(Node("usernameFullText").visible);
}

TEST_F(ScreenKeysTest, BackFoldsTheHomeSettingsRowAwayOnlyWhileItIsOut) {
    ShowFor(ViewType::HOME_VIEW);
    const HomeViewController& home = *Views().HomeViewController();
    const auto soundX = [&] {
        return Element(home, "soundButtonsTrans").rect.anchoredPosition.x;
    };
    Key(UiAction::Back);
    StepFor(700ms);
    EXPECT_FLOAT_EQ(soundX(), -200.0f) << "folded: Back leaves the row be";
    Tap(home, "settingButton");
    StepFor(700ms);
    EXPECT_NEAR(soundX(), 0.0f, 0.5f);
    Key(UiAction::Back);
    StepFor(700ms);
    EXPECT_NEAR(soundX(), -200.0f, 0.5f);
    Key(UiAction::Back);
    StepFor(700ms);
    EXPECT_NEAR(soundX(), -200.0f, 0.5f) << "folded again";
}

TEST_F(ScreenKeysTest, BackOnTheEndGameScreenGoesHome) {
    ShowFor(ViewType::ENDGAME_VIEW);
    LoadingManager::SetTargetScene("");
    Key(UiAction::Back);
    ASSERT_TRUE(StepUntil([this] { return runtime.Scenes().Active().Name() == "Loading"; }));
    EXPECT_EQ(LoadingManager::TargetScene(), "Home");
}

} // namespace
} // namespace Velmora::Testing
