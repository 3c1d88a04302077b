#pragma once

#include <string_view>

namespace Engine {

// A developer's line on stderr, written only when VELMORA_DEBUG is set in the environment, so
// that ordinary runs stay quiet.
void DebugLog(std::string_view line);

} // namespace Engine
