#pragma once

#include "game/levelplay/LevelConfiguration.h"

#include <cstdint>
#include <vector>

namespace Velmora {

// The level the player plays next, as the settings store holds it, or whenAbsent when no level
// is stored. A stored number the level records cannot serve (below 1 or above the highest
// level any record serves, as a hand-edited or damaged settings file may hold) is read as the
// nearest level they serve, and stderr says so once a run. The highest level read is always
// below the largest 32-bit number, so one more than it can be stored.
int32_t ReadStoredLevel(int32_t whenAbsent, const std::vector<LevelConfiguration>& levels);

} // namespace Velmora
