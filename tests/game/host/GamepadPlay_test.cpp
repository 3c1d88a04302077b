// A game controller plays the game in its window: its A button presses the title screen's play
// button and its stick steers the ball. SDL's virtual controller in an offscreen window.
#include "engine/core/Runtime.h"
#include "game/host/GameWiring.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameContent.h"
#include "tests/engine/platform/sdl/VirtualController.h"
#include "tests/engine/platform/sdl/WindowTest.h"
#include "tests/game/host/TestHost.h"
#include "tests/support/IngameTempDir.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace Velmora::Testing {
namespace {

using ::testing::HasSubstr;

class GamepadPlayTest : public Engine::Testing::WindowTest {
protected:
    void SetUp() override {
        content = GameContent::Load(VELMORA_CONTENT_DIR);
        game = OpenOrSkip<GameWiring>(host.Setup(*content, dataDir.Path(), false));
        if (IsSkipped()) {
            return;
        }
        controller.emplace();
        ASSERT_TRUE(controller->Attached()) << SDL_GetError();
        ASSERT_TRUE(controller->Open()) << SDL_GetError();
        game->Runtime().Scenes().LoadScene("Home");
    }
    void TearDown() override {
        game.reset();
        controller.reset();
    }

    // Frames of 1/60 s, each after the window's events, until the log holds text; false when
    // it never does within a minute of game time.
    bool FramesUntil(const std::string& text) {
        for (int frame = 0; frame < 3600; ++frame) {
            if (host.events.str().find(text) != std::string::npos) {
                return true;
            }
            Frames(1);
        }
        return false;
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            game->Window()->Window().PumpEvents();
            game->Window()->DrawFrame(&game->Pointer(), 1.0f / 60.0f);
        }
    }

    std::unique_ptr<GameContent> content;
    const IngameTempDir dataDir;
    TestHostBackends host;
    std::unique_ptr<GameWiring> game;
    std::optional<Engine::Testing::VirtualController> controller;
};

TEST_F(GamepadPlayTest, ItsAButtonPlaysAndItsStickSteersTheBall) {
    ASSERT_TRUE(FramesUntil("HOME_VIEW"));
    Frames(60); // the title screen fades in before its buttons take presses
    controller->Button(SDL_CONTROLLER_BUTTON_A, true);
    Frames(1);
    controller->Button(SDL_CONTROLLER_BUTTON_A, false);
    ASSERT_TRUE(FramesUntil("Player_Living")) << host.events.str().substr(0, 2000);
    EXPECT_THAT(host.events.str(), HasSubstr(R"("handler":"OnClickPlayButton")"));

    const float start = PlayerController::Instance()->WorldPosition().x;
    controller->Stick(1.0f);
    Frames(6);
    const float right = PlayerController::Instance()->WorldPosition().x;
    EXPECT_GT(right - start, 1.0f) << "a tenth of a second at full stick";
    controller->Stick(-1.0f);
    Frames(6);
    EXPECT_LT(PlayerController::Instance()->WorldPosition().x, right - 1.0f);
}

} // namespace
} // namespace Velmora::Testing
