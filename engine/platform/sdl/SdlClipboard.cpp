#include "engine/platform/sdl/SdlClipboard.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <memory>

namespace Engine {

std::string SdlClipboard::Text() const {
    // SDL hands over a copy of its own, also when the clipboard is empty, for SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> held(SDL_GetClipboardText(), &SDL_free);
    return held != nullptr ? std::string(held.get()) : std::string();
}

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        ReportError(std::string("cannot set the clipboard's text: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace Engine
