#pragma once

#include "engine/input/Input.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace Engine::Testing {

// What the game's per-frame steps read from Input, one line a frame: "3: down held (540, 900)".
inline std::string PointerReading(int64_t frame) {
    std::ostringstream line;
    line << frame << ":" << (Input::PointerDown() ? " down" : "") << (Input::PointerHeld() ? " held" : "")
         << (Input::PointerUp() ? " up" : "") << " (" << Input::PointerPosition().x << ", "
         << Input::PointerPosition().y << ")";
    return line.str();
}

} // namespace Engine::Testing
