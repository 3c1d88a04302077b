// What the window hands the UI from SDL's events: typing, the clipboard and the wheel, in an
// offscreen window. Skipped where no window can be had.
#include "engine/platform/sdl/SdlClipboard.h"
#include "engine/platform/sdl/SdlTextInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "tests/engine/platform/sdl/WindowTest.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;

// What an editor heard, one line a stroke.
class HeardTyping final : public TextEditor {
public:
    // The "type " and "key " prefixes keep text and strokes apart in one list, so a test can check
    // the order between the two kinds.
    void Type(std::string_view utf8) override { heard.push_back("type " + std::string(utf8)); }
    void Press(EditKey key) override { heard.push_back("key " + std::to_string(static_cast<int>(key))); }

    std::vector<std::string> heard;
};

// Builds the same line that HeardTyping::Press records; the two formats have to change together or
// no key expectation will match.
std::string Key(EditKey key) {
    return "key " + std::to_string(static_cast<int>(key));
}

class SdlWindowEventsTest : public Testing::WindowTest {
protected:
    void SetUp() override {
        window = OpenOrSkip<SdlWindow>("Velmora events test", 64, 64);
        // OpenOrSkip marks the skip inside a lambda and returns null, which does not leave SetUp
        // by itself. Without this return the null window would be used below.
        if (IsSkipped()) {
            return;
        }
        typing = std::make_unique<SdlTextInput>();
        window->SetTextInput(typing.get());
    }

    // The event starts zeroed and at most one byte less than the buffer is copied, so the text
    // stays terminated; a longer text would be cut.
    static void PushText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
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

    // Pushed events wait in SDL's queue until PumpEvents takes them. Each call uses a new editor,
    // so the result holds only what this ReadTyping handed over.
    std::vector<std::string> Read() {
        window->PumpEvents();
        HeardTyping editor;
        typing->ReadTyping(editor);
        return editor.heard;
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlTextInput> typing;
};

TEST_F(SdlWindowEventsTest, TypingIsGatheredInOrderOnlyWhileAFieldWantsIt) {
    EXPECT_FALSE(SDL_IsTextInputActive());
    // Pushed before Follow(true), so the text has to be dropped, not kept for the field that
    // follows later.
    PushText("lost");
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
    PushKey(SDLK_INSERT);
    PushText("!");
    // Twelve events went in and nine come out: the plain V, Ctrl+A and Insert without Shift leave
    // nothing. Both paste shortcuts give the same key, and the last text stays behind the strokes
    // before it.
    EXPECT_THAT(Read(), ElementsAre("type h\xC3\xA9", Key(EditKey::Backspace), Key(EditKey::Left),
                                    Key(EditKey::Right), Key(EditKey::Home), Key(EditKey::End),
                                    Key(EditKey::Paste), Key(EditKey::Paste), "type !"));
    EXPECT_THAT(Read(), ElementsAre()); // handed over once

    typing->Follow(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlWindowEventsTest, TheClipboardIsTheDesktopsText) {
    const SdlClipboard clipboard;
    ASSERT_EQ(SDL_SetClipboardText("copied \xE2\x82\xAC"), 0) << SDL_GetError();
    EXPECT_EQ(clipboard.Text(), "copied \xE2\x82\xAC");
    ASSERT_EQ(SDL_SetClipboardText(""), 0);
    EXPECT_EQ(clipboard.Text(), "");
}

TEST_F(SdlWindowEventsTest, WheelTurnsReachTheObserverAwayFromTheUserPositive) {
    std::vector<float> notches;
    window->SetWheelObserver([&](float turned) { notches.push_back(turned); });
    // SDL marks a turn as flipped when its sign is reversed, so 2.0 flipped must arrive as -2.0.
    // Only preciseY is filled in; the half notch would be lost in the whole-number field.
    for (const auto& [turned, direction] :
         {std::pair{1.0f, SDL_MOUSEWHEEL_NORMAL}, std::pair{-0.5f, SDL_MOUSEWHEEL_NORMAL},
          std::pair{2.0f, SDL_MOUSEWHEEL_FLIPPED}}) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.preciseY = turned;
        event.wheel.direction = direction;
        SDL_PushEvent(&event);
    }
    window->PumpEvents();
    EXPECT_THAT(notches, ElementsAre(1.0f, -0.5f, -2.0f));
}

} // namespace
} // namespace Engine
