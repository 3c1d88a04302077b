#include "engine/platform/web/PageTextBox.h"

#include "engine/platform/sdl/SdlTextInput.h"
#include "engine/ui/UiSystem.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

// Whether a tap at the canvas' pixel (origin bottom-left) would focus a text field: asked by
// the page in the tap's own handler.
extern "C" EMSCRIPTEN_KEEPALIVE int velmoraFocusesFieldAt(float x, float y) {
    return Engine::UiSystem::Current().FocusesFieldAt({x, y}) ? 1 : 0;
}

namespace {

// The box sits at the top left, a pixel in size and see-through: focusing it neither scrolls
// nor zooms the page (a phone zooms on a focused box with a font under 16 px).
// clang-format off
EM_JS(void, CreatePageTextBox, (), {
    const box = document.createElement("input");
    box.id = "velmora-typing";
    box.type = "text";
    box.autocomplete = "off";
    box.setAttribute("autocapitalize", "words");
    box.setAttribute("enterkeyhint", "done");
    box.setAttribute("aria-hidden", "true");
    box.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;" +
                        "font-size:16px;pointer-events:none;caret-color:transparent;";
    const state = { box: box, changed: false, ended: false, composing: false, ownBlur: false };
    Module.velmoraTextBox = state;
    const changed = () => { state.changed = true; };
    box.addEventListener("input", changed);
    box.addEventListener("compositionstart", () => { state.composing = true; });
    box.addEventListener("compositionend", () => { state.composing = false; changed(); });
    box.addEventListener("blur", () => {
        if (!state.ownBlur) {
            state.ended = true;
        }
    });
    // The box edits itself: only Enter (which ends the entry, then confirms) and Escape go
    // on to the game's keys.
    const keys = (event) => {
        if (event.key === "Enter" && event.type === "keydown" && !event.altKey) {
            box.blur();
        } else if (event.key !== "Enter" && event.key !== "Escape") {
            event.stopPropagation();
        }
    };
    box.addEventListener("keydown", keys);
    box.addEventListener("keypress", keys);
    box.addEventListener("keyup", keys);
    document.body.appendChild(box);
    const canvas = Module.canvas;
    state.tapped = (event) => {
        const rect = canvas.getBoundingClientRect();
        const x = (event.clientX - rect.left) * canvas.width / rect.width;
        const y = (rect.bottom - event.clientY) * canvas.height / rect.height;
        if (_velmoraFocusesFieldAt(x, y)) {
            box.focus({ preventScroll: true });
        }
    };
    canvas.addEventListener("pointerup", state.tapped);
});
EM_JS(void, RemovePageTextBox, (), {
    const state = Module.velmoraTextBox;
    Module.canvas.removeEventListener("pointerup", state.tapped);
    state.box.remove();
    delete Module.velmoraTextBox;
});
// The box's text when it changed since the last call (the caller frees it), else null.
EM_JS(char*, TakePageTextBoxText, (), {
    const state = Module.velmoraTextBox;
    if (!state.changed) {
        return 0;
    }
    state.changed = false;
    return stringToNewUTF8(state.box.value);
});
EM_JS(int, TakePageTextBoxEnded, (), {
    const state = Module.velmoraTextBox;
    const ended = state.ended;
    state.ended = false;
    return ended ? 1 : 0;
});
// Focuses the box with text (when not focused yet) and keeps it holding text, except amid a
// composition; blurs it for null.
EM_JS(void, FollowPageTextBox, (const char* text), {
    const state = Module.velmoraTextBox;
    if (!text) {
        if (document.activeElement === state.box) {
            state.ownBlur = true;
            state.box.blur();
            state.ownBlur = false;
        }
        return;
    }
    const value = UTF8ToString(text);
    if (!state.composing && state.box.value !== value) {
        state.box.value = value;
        state.changed = false;
    }
    if (document.activeElement !== state.box) {
        state.box.focus({ preventScroll: true });
        state.ended = false;
    }
});
// clang-format on

} // namespace

namespace Engine {

PageTextBox::PageTextBox(SdlTextInput& textInput) : typing(textInput) {
    CreatePageTextBox();
}

PageTextBox::~PageTextBox() {
    RemovePageTextBox();
}

void PageTextBox::Poll() {
    if (TakePageTextBoxEnded() != 0 && following) {
        UiSystem::Current().EndTyping();
    }
    if (char* text = TakePageTextBoxText()) {
        typing.Replace(text);
        std::free(text);
    }
}

void PageTextBox::Follow() {
    const std::string* text = UiSystem::Current().FocusedText();
    following = text != nullptr;
    FollowPageTextBox(following ? text->c_str() : nullptr);
}

} // namespace Engine
