/*
 * Lets the Autoplay bot act as the device pointer in front of a UiSystem and checks which
 * end-of-run buttons it presses, and when. Start builds the chain of bot, UI and canvas, because
 * each test picks its own revive choice. The tests then show or hide buttons, run frames, and
 * compare the handler names collected in clicks. A button has to be on show for a second before it
 * is pressed, and it is pressed once until it has disappeared and come back.
 */
#include "game/bot/Autoplay.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestTree.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace Engine::Testing;

// The bot as the device pointer with no level running, the UI between it and the game, and a
// screen with the buttons a run ends with: play in the middle, revive above it, close below.
class ScreenPresserTest : public FrameTest {
protected:
    // Call it once, before anything else in a test: Show and Run rely on the screen and systems it
    // makes. The bot comes first because the UI is built on a reference to it.
    void Start(Autoplay::Revive choice) {
        bot = std::make_unique<Autoplay>(Autoplay::Style::Careful, choice, runtime.GetClock());
        ui = std::make_unique<Engine::UiSystem>(*bot);
        runtime.AddSystem(*bot);
        runtime.AddSystem(*ui);
        inputInstalled.emplace(Engine::Input::Use(*ui));
        uiInstalled.emplace(Engine::UiSystem::Use(*ui));
        screen = &runtime.CreateObject("EndGame").AddComponent<Engine::Canvas>();
        Engine::UiTree& tree = screen->Screen().Tree();
        play = tree.Add(Engine::UiRoot,
                        Button("play", At({0.5f, 0.5f}, {0, 0}, {300, 300}), "OnClickPlayButton"));
        revive = tree.Add(Engine::UiRoot,
                          Button("revive", At({0.5f, 0.5f}, {0, 500}, {300, 300}), "OnClickReviveButton"));
        close = tree.Add(Engine::UiRoot,
                         Button("close", At({0.5f, 0.5f}, {0, -500}, {300, 300}), "OnClickCloseButton"));
        for (const char* handler : {"OnClickPlayButton", "OnClickReviveButton", "OnClickCloseButton"}) {
            // The lambda copies only the pointer, which stays valid because the names are string
            // literals.
            screen->Screen().Handlers().Add(handler, [this, handler] { clicks.emplace_back(handler); });
        }
        screen->Screen().Bind();
    }
    ~ScreenPresserTest() override {
        // Start makes bot and ui together, so checking one is enough; a test that never called
        // Start has nothing to remove.
        if (ui) {
            runtime.RemoveSystem(*ui);
            runtime.RemoveSystem(*bot);
        }
    }
    void Show(Engine::UiId button, bool shown) { screen->Screen().Tree()[button].visible = shown; }
    // Seconds of frames at 60 a second.
    void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::unique_ptr<Autoplay> bot;
    std::unique_ptr<Engine::UiSystem> ui;
    std::optional<Engine::BackendSlot<const Engine::InputBackend>::Scope> inputInstalled;
    std::optional<Engine::BackendSlot<Engine::UiSystem>::Scope> uiInstalled;
    Engine::Canvas* screen = nullptr;
    Engine::UiId play = Engine::NoUiNode, revive = Engine::NoUiNode, close = Engine::NoUiNode;
    std::vector<std::string> clicks;
};

TEST_F(ScreenPresserTest, PressesPlayAfterTheEntranceAndOnlyOncePerAppearance) {
    Start(Autoplay::Revive::Wait);
    Show(revive, false);
    Show(close, false);
    // Growing in and pulsing: pressed at its centre once it has been on show for a second.
    Engine::UiRect& rect = screen->Screen().Tree()[play].rect;
    // The scale climbs from 0 to 0.98 over 50 frames and then flips between 0.8 and 1.0. Changes
    // of size must not restart the one-second wait: no click may come in frames 0 to 59, and one
    // must have come by frame 89.
    for (int frame = 0; frame < 90; ++frame) {
        const float grown = frame < 50 ? static_cast<float>(frame) / 50.0f : (frame % 2 == 0 ? 0.8f : 1.0f);
        rect.scale = {grown, grown};
        Step();
        if (frame < 60) {
            EXPECT_THAT(clicks, IsEmpty()) << "frame " << frame;
        }
    }
    EXPECT_THAT(clicks, ElementsAre("OnClickPlayButton"));
    Run(2.0f);
    EXPECT_THAT(clicks, ElementsAre("OnClickPlayButton"));
    // Gone and back (the next run's end): pressed again.
    Show(play, false);
    Step(2);
    Show(play, true);
    // 54 frames are still short of the 60 in a second; the 12 that follow make 66 and bring the
    // second press.
    Run(0.9f);
    EXPECT_THAT(clicks, ElementsAre("OnClickPlayButton"));
    Run(0.2f);
    EXPECT_THAT(clicks, ElementsAre("OnClickPlayButton", "OnClickPlayButton"));
}

struct ReviveCase {
    std::string name;
    Autoplay::Revive choice;
    std::vector<std::string> clicks;
};

class ReviveChoiceTest : public ScreenPresserTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveChoiceTest, OnTheReviveScreenTheBotDoesWhatItWasTold) {
    Start(GetParam().choice);
    // Leaves revive and close as the only choices. The 120 frames that follow are twice the wait
    // before a press, so an empty log means the bot chose not to press.
    Show(play, false);
    Run(2.0f);
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ReviveChoiceTest,
    ::testing::Values(ReviveCase{"accept", Autoplay::Revive::Accept, {"OnClickReviveButton"}},
                      ReviveCase{"decline", Autoplay::Revive::Decline, {"OnClickCloseButton"}},
                      ReviveCase{"wait", Autoplay::Revive::Wait, {}}),
    CaseName{});

} // namespace
} // namespace Velmora
