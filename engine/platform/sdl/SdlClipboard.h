#pragma once

#include "engine/ui/TextInput.h"

#include <string>

namespace Engine {

// The desktop's clipboard through SDL (empty when it holds no text). Needs SDL's video system.
class SdlClipboard final : public Clipboard {
public:
    std::string Text() const override;
};

} // namespace Engine
