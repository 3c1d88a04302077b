// What the window hands the UI from SDL's events: typing with the pointer's presses among it,
// the presses as SDL makes them, the keys' UI actions, the clipboard and the wheel, and the
// steering of the keys and a (virtual) game controller, in an offscreen window. Skipped where no window can
// be had.
#include "engine/platform/sdl/SdlClipboard.h"
#include "engine/platform/sdl/SdlPointer.h"
#include "engine/platform/sdl/SdlTextInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "tests/engine/platform/sdl/VirtualController.h"
#include "tests/engine/platform/sdl/WindowTest.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;

// What an editor heard, one line a stroke.
class HeardTyping final : public TextEditor {
public:
    // Each call becomes a line of text, so one ElementsAre can check the kinds, contents and order
    // of the strokes together.
    void Type(std::string_view utf8) override { heard.push_back("type " + std::string(utf8)); }
    void Press(EditKey key) override { heard.push_back("key " + std::to_string(static_cast<int>(key))); }
    void Replace(std::string_view utf8) override { heard.push_back("replace " + std::string(utf8)); }

    std::vector<std::string> heard;
};

// Must build the same text as HeardTyping::Press, since the expected lists are compared with it
// string by string.
std::string Key(EditKey key) {
    return "key " + std::to_string(static_cast<int>(key));
}

class SdlWindowEventsTest : public Testing::WindowTest {
protected:
    void SetUp() override {
        window = OpenOrSkip<SdlWindow>("Velmora events test", 64, 64);
        // A skip inside OpenOrSkip does not end SetUp by itself, and window is null then, so the
        // lines below must not run.
        if (IsSkipped()) {
            return;
        }
        typing = std::make_unique<SdlTextInput>();
        // The window gets a bare pointer; the fixture stays the owner.
        window->SetTextInput(typing.get());
    }

    static void PushText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event is zeroed and the copy stops one byte short of the buffer, so the text always
        // ends in a null; longer text would be cut.
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }

    static void PushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }

    // A button of the mouse pressed or let go at a place in the window.
    static void PushButton(Uint32 type, Uint8 button, Sint32 x = 8, Sint32 y = 8) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    // Pumps first, so events still in SDL's queue are included. ReadPart does not pump and sees
    // only what has been gathered so far.
    std::vector<std::string> Read() {
        window->PumpEvents();
        return ReadPart(TypingSpan::All);
    }
    std::vector<std::string> ReadPart(TypingSpan span) {
        // A new editor for each call, so the result holds only what this call handed over.
        HeardTyping editor;
        typing->ReadTyping(editor, span);
        return editor.heard;
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlTextInput> typing;
};

TEST_F(SdlWindowEventsTest, TypingIsGatheredInOrderOnlyWhileAFieldWantsIt) {
    EXPECT_FALSE(SDL_IsTextInputActive());
    // With no field following, both typed text and a direct Replace are dropped rather than kept
    // for later.
    PushText("lost");
    typing->Replace("lost too");
    EXPECT_THAT(Read(), ElementsAre());

    typing->Follow(true);
    EXPECT_TRUE(SDL_IsTextInputActive());
    PushText("h\xC3\xA9");
    PushKey(SDLK_BACKSPACE);
    PushKey(SDLK_LEFT);
    PushKey(SDLK_RIGHT);
    PushKey(SDLK_HOME);
    PushKey(SDLK_END);
    PushKey(SDLK_v);             // typed as text, not a paste
    PushKey(SDLK_a, KMOD_LCTRL); // no editing key
    PushKey(SDLK_v, KMOD_RCTRL);
    PushKey(SDLK_INSERT, KMOD_LSHIFT);
    // Insert without Shift is no paste, so the two pastes expected below come from Ctrl+V and
    // Shift+Insert.
    PushKey(SDLK_INSERT);
    PushText("!");
    // Replace goes straight to the text input and not through SDL's queue. The events pushed so
    // far must be pumped first, or they would land after it; the "?" pushed later is pumped by
    // Read.
    window->PumpEvents();
    typing->Replace("h\xC3\xA9llo");
    PushText("?");
    EXPECT_THAT(Read(),
                ElementsAre("type h\xC3\xA9", Key(EditKey::Backspace), Key(EditKey::Left),
                            Key(EditKey::Right), Key(EditKey::Home), Key(EditKey::End), Key(EditKey::Paste),
                            Key(EditKey::Paste), "type !", "replace h\xC3\xA9llo", "type ?"));
    EXPECT_THAT(Read(), ElementsAre()); // handed over once

    typing->Follow(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlWindowEventsTest, APressOfTheWindowsPointerIsNotedAmongTheTyping) {
    SdlPointer pointer;
    window->SetPointer(&pointer);
    typing->Follow(true);
    PushText("Al");
    // The press splits the typing: "Al" lies before it and "Bo" after it. The right button leaves
    // no mark, so the second read up to a press finds nothing and "Bo" is left for the read of
    // everything.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT); // not the pointer's
    PushText("Bo");
    window->PumpEvents();
    EXPECT_THAT(ReadPart(TypingSpan::BeforePress), ElementsAre("type Al"));
    EXPECT_THAT(ReadPart(TypingSpan::BeforePress), ElementsAre()) << "no second press";
    EXPECT_THAT(ReadPart(TypingSpan::All), ElementsAre("type Bo"));
    // The pointer is a local that goes before the window does, so the window must let go of it
    // here.
    window->SetPointer(nullptr);
    typing->Follow(false);
}

TEST_F(SdlWindowEventsTest, APressIsToldAsSdlMakesItWhileTheWindowDrivesThePointer) {
    std::vector<Vector2> presses;
    window->SetPressObserver([&](const Vector2& at) { presses.push_back(at); });
    // No pointer is set yet, so this press must not reach the observer, and the later counts start
    // from zero.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    EXPECT_THAT(presses, ElementsAre()) << "the window's pointer drives nothing";
    SdlPointer pointer;
    window->SetPointer(&pointer);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 16, 48);
    // The observer runs inside SDL_PushEvent itself. The assertion also guards the indexing below.
    ASSERT_EQ(presses.size(), 1u) << "told before any pump";
    const Vector2 size = window->DrawableSize();
    // SDL counts y from the top in window units, the observer from the bottom in drawable pixels.
    // With a 64 by 64 drawable, the press at (16, 48) is told as (16, 64 - 48) = (16, 16).
    EXPECT_EQ(presses[0], (Vector2{16.0f * size.x / 64.0f, size.y - 48.0f * size.y / 64.0f}));
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // Touch positions are fractions of the window, again with y from the top, so 0.75 down is told
    // as 0.25 of the height. The release and the right button before it add nothing, which makes
    // this the second press.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    SDL_PushEvent(&finger);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[1], (Vector2{0.25f * size.x, 0.25f * size.y}));
    window->PumpEvents();
    window->SetPointer(nullptr);
}

TEST_F(SdlWindowEventsTest, EscAndEnterAskForTheirUiActionsOncePerPress) {
    std::vector<UiAction> actions;
    window->SetActionObserver([&](UiAction action) { actions.push_back(action); });
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_AC_BACK);
    PushKey(SDLK_RETURN);
    PushKey(SDLK_KP_ENTER);
    PushKey(SDLK_a);
    SDL_Event held{};
    held.type = SDL_KEYDOWN;
    held.key.keysym.sym = SDLK_ESCAPE;
    // SDL marks the repeats of a held key this way. Escape and the back key give the two Backs,
    // Return and keypad Enter the two Confirms, and neither this repeat nor the letter adds a
    // fifth action.
    held.key.repeat = 1;
    SDL_PushEvent(&held);
    window->PumpEvents();
    EXPECT_THAT(actions, ElementsAre(UiAction::Back, UiAction::Back, UiAction::Confirm, UiAction::Confirm));
}

TEST_F(SdlWindowEventsTest, TheClipboardIsTheDesktopsText) {
    const SdlClipboard clipboard;
    // The euro sign takes three bytes in UTF-8, so the check shows that text beyond ASCII comes
    // through whole.
    ASSERT_EQ(SDL_SetClipboardText("copied \xE2\x82\xAC"), 0) << SDL_GetError();
    EXPECT_EQ(clipboard.Text(), "copied \xE2\x82\xAC");
    ASSERT_EQ(SDL_SetClipboardText(""), 0);
    EXPECT_EQ(clipboard.Text(), "");
}

TEST_F(SdlWindowEventsTest, WheelTurnsReachTheObserverAwayFromTheUserPositive) {
    std::vector<float> notches;
    window->SetWheelObserver([&](float turned) { notches.push_back(turned); });
    for (const auto& [turned, direction] :
         {std::pair{1.0f, SDL_MOUSEWHEEL_NORMAL}, std::pair{-0.5f, SDL_MOUSEWHEEL_NORMAL},
          std::pair{2.0f, SDL_MOUSEWHEEL_FLIPPED}}) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        // Only the precise value is set and the whole-notch field stays 0, so the half notch can
        // come from nowhere else. A flipped direction turns the sign: 2 is told as -2.
        event.wheel.preciseY = turned;
        event.wheel.direction = direction;
        SDL_PushEvent(&event);
    }
    window->PumpEvents();
    EXPECT_THAT(notches, ElementsAre(1.0f, -0.5f, -2.0f));
}

// A steering key held down or let go, by its place on the keyboard.
void PushSteeringKey(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = key;
    // The symbol is looked up from the current layout, so the event carries both codes as a real
    // key press does.
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&event);
}

TEST_F(SdlWindowEventsTest, TheArrowsAndADSteerWhileHeldAndTogetherCancel) {
    EXPECT_EQ(window->Sideways(), 0.0f);
    PushSteeringKey(SDL_SCANCODE_RIGHT, true);
    window->PumpEvents();
    EXPECT_EQ(window->Sideways(), 1.0f);
    // Steering follows the keys that are held, not the last one pressed: right and A give 1 - 1 =
    // 0, and letting go of right leaves A's -1 without a new press.
    PushSteeringKey(SDL_SCANCODE_A, true);
    window->PumpEvents();
    EXPECT_EQ(window->Sideways(), 0.0f) << "left and right at once";
    PushSteeringKey(SDL_SCANCODE_RIGHT, false);
    window->PumpEvents();
    EXPECT_EQ(window->Sideways(), -1.0f);
    // Both events are handled in one pump, and only the state after the last of them is seen.
    PushSteeringKey(SDL_SCANCODE_A, false);
    PushSteeringKey(SDL_SCANCODE_D, true);
    window->PumpEvents();
    EXPECT_EQ(window->Sideways(), 1.0f);
    PushSteeringKey(SDL_SCANCODE_D, false);
    PushSteeringKey(SDL_SCANCODE_LEFT, true);
    window->PumpEvents();
    EXPECT_EQ(window->Sideways(), -1.0f);
    PushSteeringKey(SDL_SCANCODE_LEFT, false);
    window->PumpEvents();
    EXPECT_EQ(window->Sideways(), 0.0f);
}

// A game controller plugged in: SDL's virtual one, as a pad with a stick, a d-pad and buttons.
class VirtualControllerTest : public SdlWindowEventsTest {
protected:
    void SetUp() override {
        SdlWindowEventsTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Made only now because attaching needs SDL's video, which the window brings up. As a
        // member of the derived fixture it is destroyed before the base's window, so it is
        // unplugged while SDL is still running.
        controller.emplace();
        ASSERT_TRUE(controller->Attached()) << SDL_GetError();
        // Lets the window handle the event of the newly attached device before any input is sent.
        window->PumpEvents();
        ASSERT_TRUE(controller->Open()) << SDL_GetError();
    }

    void Stick(float x) {
        controller->Stick(x);
        // Values set on a virtual joystick take effect only at SDL's next joystick update, which
        // pumping brings about; the same holds for the buttons.
        window->PumpEvents();
    }
    void Button(SDL_GameControllerButton button, bool down) {
        controller->Button(button, down);
        window->PumpEvents();
    }

    std::optional<Testing::VirtualController> controller;
};

TEST_F(VirtualControllerTest, TheStickBeyondItsDeadZoneAndTheDpadSteer) {
    window->SetStickDeadZone(0.25f);
    Stick(0.2f);
    EXPECT_EQ(window->Sideways(), 0.0f) << "within the dead zone";
    Stick(0.625f);
    // What lies beyond the dead zone is stretched over the full range: (0.625 - 0.25) / (1 - 0.25)
    // = 0.5. The tolerance allows for the axis being a 16-bit whole number.
    EXPECT_NEAR(window->Sideways(), 0.5f, 0.01f);
    Stick(-1.0f);
    EXPECT_NEAR(window->Sideways(), -1.0f, 0.01f);
    // Centres the stick again, so that the exact values below come from the d-pad alone.
    Stick(0.0f);
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(window->Sideways(), 1.0f);
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(window->Sideways(), -1.0f);
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(window->Sideways(), 0.0f);
}

TEST_F(VirtualControllerTest, ItsAButtonConfirmsAndBGoesBackOncePerPress) {
    std::vector<UiAction> actions;
    window->SetActionObserver([&](UiAction action) { actions.push_back(action); });
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Button(SDL_CONTROLLER_BUTTON_A, false);
    Button(SDL_CONTROLLER_BUTTON_B, true);
    Button(SDL_CONTROLLER_BUTTON_B, false);
    // X asks for no action, and the releases above add none, so two presses give exactly two
    // actions.
    Button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_THAT(actions, ElementsAre(UiAction::Confirm, UiAction::Back));
}

} // namespace
} // namespace Engine
