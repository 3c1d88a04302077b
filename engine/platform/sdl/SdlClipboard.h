#pragma once

#include "engine/ui/TextInput.h"

#include <string>

namespace Engine {

// The desktop's clipboard through SDL (empty when it holds no text). Needs SDL's video system.
class SdlClipboard final : public Clipboard {
public:
    std::string Text() const override;
    // Puts text on the clipboard, where other programs paste it from while the game runs;
    // false, with one line on stderr, when SDL could not.
    static bool SetText(const std::string& text);
};

} // namespace Engine
