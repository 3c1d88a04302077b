/*
 * Takes maxLevel as exclusive, so ranges ending at 10 and 31 give 30; the default rule's
 * highestLevel caps the result and replaces one below 1.
 */
#include "game/levelplay/StoredLevel.h"

#include <algorithm>

namespace Velmora {

int32_t HighestLevelOf(const std::vector<LevelConfiguration>& levels) {
    int32_t highest = 0;
    for (const LevelConfiguration& record : levels) {
        if (record.MinLevel() < record.MaxLevel()) {
            highest = std::max(highest, record.MaxLevel() - 1);
        }
    }
    constexpr int32_t largestStorable = LevelRule{}.highestLevel;
    return highest < 1 ? largestStorable : std::min(highest, largestStorable);
}

} // namespace Velmora
