// The swipe hint of the in-game HUD: shown on the first levels to a player who has never
// steered, swaying sideways, fading at the first drag, and never again once the player has
// steered, in this run or a later one.
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/screens/IngameViewController.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace Velmora::Testing {
namespace {

constexpr SwipeHintSettings hintSettings{};

class SwipeHintTest : public ScreenFixture {
protected:
    // The HUD shown for a level whose ball has started to roll.
    void PlayLevel(int32_t level) {
        flow.level = level;
        ball.state = PlayerState::Player_Living;
        ball.position = {0.0f, 0.5f, 0.0f};
        Views().OnShowView(ViewType::INGAME_VIEW);
        Step();
    }
    bool HintShown() const { return Element(Hud(), "swipeHintTrans").visible; }
    float HintOpacity() const { return Element(Hud(), "swipeHintTrans").opacity; }
    float HandX() const { return Element(Hud(), "swipeHintHand").rect.anchoredPosition.x; }
    // A later run of the game on the same settings file.
    void Restart() {
        prefsInstalled.reset();
        prefs.reset();
        prefs = std::make_unique<Engine::PreferenceStore>(settingsFile);
        prefsInstalled.emplace(Engine::PlayerPrefs::Use(*prefs));
    }

    IngameTempDir dataDir;
    const std::filesystem::path settingsFile = dataDir.Path() / "settings.json";
    std::unique_ptr<Engine::PreferenceStore> prefs = std::make_unique<Engine::PreferenceStore>(settingsFile);
    std::optional<Engine::BackendSlot<Engine::Preferences>::Scope> prefsInstalled{
        Engine::PlayerPrefs::Use(*prefs)};
};

TEST_F(SwipeHintTest, ShowsOnLevelOneAndSwaysTheHandSidewaysUntilThePlayerSteers) {
    PlayLevel(1);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(HintOpacity(), 1.0f);
    float leftmost = HandX();
    float rightmost = HandX();
    for (int frame = 0; frame < 64; ++frame) {
        Step();
        leftmost = std::min(leftmost, HandX());
        rightmost = std::max(rightmost, HandX());
    }
    // The test layout puts the hand at x = 10.
    EXPECT_NEAR(leftmost, 10.0f - hintSettings.swayWidth, 2.0f);
    EXPECT_NEAR(rightmost, 10.0f + hintSettings.swayWidth, 2.0f);
    EXPECT_TRUE(HintShown()) << "rolling straight on is no drag";
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(PlayerPrefsKeys::PPK_STEERED));
}

TEST_F(SwipeHintTest, TheFirstDragFadesItOutAndItNeverComesBackInThisRunOrALaterOne) {
    PlayLevel(1);
    ball.position.x = 0.4f; // the player drags: the rolling ball moves sideways
    Step();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerPrefsKeys::PPK_STEERED, 0), 1);
    EXPECT_TRUE(HintShown());
    EXPECT_LT(HintOpacity(), 1.0f) << "fading";
    StepUntil(Now() + hintSettings.fadeSeconds + FrameSeconds);
    EXPECT_FALSE(HintShown());

    PlayLevel(1); // replaying the level
    EXPECT_FALSE(HintShown());
    Restart();
    PlayLevel(1);
    EXPECT_FALSE(HintShown()) << "the stored setting outlives the run";
}

// Before the ball rolls and after it burst or finished, the ball may be put anywhere without
// the player: only sideways motion while it rolls is a drag.
TEST_F(SwipeHintTest, MovesOfABallThatDoesNotRollAreNoDrag) {
    for (const PlayerState state :
         {PlayerState::Player_Prepare, PlayerState::Player_Died, PlayerState::Player_CompletedLevel}) {
        PlayLevel(2);
        ball.state = state;
        ball.position.x = 2.0f;
        Step();
        ball.position.x = -1.0f;
        Step();
        // A revive puts the ball back rolling where it is.
        ball.state = PlayerState::Player_Living;
        Step(2);
        EXPECT_TRUE(HintShown()) << ToString(state);
    }
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(PlayerPrefsKeys::PPK_STEERED));
}

TEST_F(SwipeHintTest, ShowsOnTheFirstLevelsOnly) {
    for (int32_t level = 1; level <= hintSettings.lastLevel + 2; ++level) {
        PlayLevel(level);
        EXPECT_EQ(HintShown(), level <= hintSettings.lastLevel) << "level " << level;
    }
}

// A player who starts past the first levels and steers there has learnt it: the first levels,
// played later, show no hint.
TEST_F(SwipeHintTest, ADragOnALevelWithoutTheHintCountsToo) {
    PlayLevel(hintSettings.lastLevel + 1);
    ball.position.x = -0.2f;
    Step();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerPrefsKeys::PPK_STEERED, 0), 1);
    PlayLevel(1);
    EXPECT_FALSE(HintShown());
}

TEST_F(SwipeHintTest, ClosingTheHudTakesTheHintWithIt) {
    PlayLevel(1);
    Views().OnShowView(ViewType::REVIVE_VIEW);
    EXPECT_FALSE(HintShown());
    Views().OnShowView(ViewType::INGAME_VIEW); // revived without having steered
    EXPECT_TRUE(HintShown());
}

} // namespace
} // namespace Velmora::Testing
