#pragma once

#include <string_view>

namespace Engine {

// Whether developer's lines are wanted: VELMORA_DEBUG is set in the environment. Ordinary runs
// stay quiet. Asked on each call, so a caller can skip building a line nobody reads.
bool DebugLogOn();

// A developer's line on stderr, written only when DebugLogOn(). Outside text in it must come
// as an Excerpt.
void DebugLog(std::string_view line);

} // namespace Engine
