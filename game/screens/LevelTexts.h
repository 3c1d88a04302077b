#pragma once

#include "game/screens/UiTreeElements.h"

#include <cstdint>
#include <string>

namespace Velmora {

// The level being played and the one after it, in decimal.
inline void SetLevelTexts(UiTreeText& currentLevel, UiTreeText& nextLevel, int32_t level, int32_t after) {
    currentLevel.SetText(std::to_string(level));
    nextLevel.SetText(std::to_string(after));
}

} // namespace Velmora
