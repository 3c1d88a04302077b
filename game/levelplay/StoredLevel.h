#pragma once

#include "game/levelplay/LevelConfiguration.h"
#include "game/services/LevelToPlay.h"

#include <cstdint>
#include <vector>

namespace Velmora {

// The highest level any of the records serves. Records with no range at all (a game made in
// code) put no upper limit on the level beyond the largest one that can be stored.
int32_t HighestLevelOf(const std::vector<LevelConfiguration>& levels);

// The rule that chooses the level for these records and this test level (0 for none).
inline LevelRule LevelRuleOf(int32_t testingLevel, const std::vector<LevelConfiguration>& levels) {
    return {testingLevel, HighestLevelOf(levels)};
}

} // namespace Velmora
