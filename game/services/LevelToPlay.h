#pragma once

#include <cstdint>
#include <limits>

namespace Velmora {

// How the level a run plays is chosen: the game flow when it builds a level and every screen
// that names the coming level read it through LevelToPlay, so what a screen shows is what the
// next run plays.
struct LevelRule {
    // A designer's test level, played instead of the stored one; 0 for none.
    int32_t testingLevel = 0;
    // The highest level the level records serve; always below the largest 32-bit number, so one
    // more than any level read can be stored.
    int32_t highestLevel = std::numeric_limits<int32_t>::max() - 1;
};

// The stored level, or whenAbsent when none is stored. A stored number outside 1..highestLevel
// (a hand-edited or damaged settings file, or one past the last level) is read as the nearest
// level served, and stderr says so once a run.
int32_t ReadStoredLevel(int32_t whenAbsent, int32_t highestLevel);

// The level the next run plays: the test level when there is one, otherwise the stored level
// as ReadStoredLevel reads it, 1 when none is stored.
int32_t LevelToPlay(const LevelRule& rule);

// The level that completing level leads to: the one after it, or the highest level served
// again once that is reached (what is stored then is read back as the highest).
int32_t LevelAfterIn(const LevelRule& rule, int32_t level);

} // namespace Velmora
