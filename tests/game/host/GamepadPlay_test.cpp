// A game controller plays the game in its window: its A button presses the title screen's play
// button and its stick steers the ball. SDL's virtual controller in an offscreen window.
#include "engine/core/Runtime.h"
#include "engine/platform/EventNotifications.h"
#include "engine/platform/EventShareSheet.h"
#include "engine/platform/EventUrlOpener.h"
#include "game/host/GameWiring.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameContent.h"
#include "tests/engine/platform/sdl/WindowTest.h"
#include "tests/support/IngameTempDir.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace Velmora::Testing {
namespace {

using ::testing::HasSubstr;

class GamepadPlayTest : public Engine::Testing::WindowTest {
protected:
    void SetUp() override {
        content = GameContent::Load(VELMORA_CONTENT_DIR);
        game = OpenOrSkip<GameWiring>(HostSetup{.content = *content,
                                                .deployment = {},
                                                .dataFolder = dataDir.Path(),
                                                .cacheFolder = dataDir.Path() / "cache",
                                                .seed = 7,
                                                .events = &events,
                                                .testLevel = std::nullopt,
                                                .design = std::nullopt,
                                                .urlOpener = opener,
                                                .shareSheet = sheet,
                                                .http = offline,
                                                .notifications = &notifications,
                                                .notificationsFrame = nullptr,
                                                .makePointer = {},
                                                .presetPrefs = {},
                                                .afterPrefSet = {}});
        if (IsSkipped()) {
            return;
        }
        // The offscreen window never has the focus, which SDL asks of a controller's input.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        game->Runtime().Scenes().LoadScene("Home");
    }
    void TearDown() override {
        game.reset();
        if (joystick != nullptr) {
            SDL_JoystickClose(joystick);
        }
        if (device >= 0) {
            SDL_JoystickDetachVirtual(device);
        }
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
    }

    // Frames of 1/60 s, each after the window's events, until the log holds text; false when
    // it never does within a minute of game time.
    bool FramesUntil(const std::string& text) {
        for (int frame = 0; frame < 3600; ++frame) {
            if (events.str().find(text) != std::string::npos) {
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
    std::ostringstream events;
    Engine::EventUrlOpener opener;
    Engine::EventShareSheet sheet;
    Engine::NullHttpClient offline;
    Engine::EventNotifications notifications;
    std::unique_ptr<GameWiring> game;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadPlayTest, ItsAButtonPlaysAndItsStickSteersTheBall) {
    ASSERT_TRUE(FramesUntil("HOME_VIEW"));
    Frames(60); // the title screen fades in before its buttons take presses
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    Frames(1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    ASSERT_TRUE(FramesUntil("Player_Living")) << events.str().substr(0, 2000);
    EXPECT_THAT(events.str(), HasSubstr(R"("handler":"OnClickPlayButton")"));

    const float start = PlayerController::Instance()->WorldPosition().x;
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Frames(6);
    const float right = PlayerController::Instance()->WorldPosition().x;
    EXPECT_GT(right - start, 1.0f) << "a tenth of a second at full stick";
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Frames(6);
    EXPECT_LT(PlayerController::Instance()->WorldPosition().x, right - 1.0f);
}

} // namespace
} // namespace Velmora::Testing
