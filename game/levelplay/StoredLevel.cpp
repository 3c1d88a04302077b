#include "game/levelplay/StoredLevel.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/services/PlayerPrefsKeys.h"

#include <algorithm>
#include <iostream>
#include <limits>

namespace Velmora {
namespace {

// One line a run is enough: every scene load reads the same stored value again.
bool reported = false;

// Records with no range at all (a game made in code) put no upper limit on the level.
int32_t HighestServedLevel(const std::vector<LevelConfiguration>& levels) {
    int32_t highest = 0;
    for (const LevelConfiguration& record : levels) {
        if (record.MinLevel() < record.MaxLevel()) {
            highest = std::max(highest, record.MaxLevel() - 1);
        }
    }
    constexpr int32_t largestStorable = std::numeric_limits<int32_t>::max() - 1;
    return highest < 1 ? largestStorable : std::min(highest, largestStorable);
}

} // namespace

int32_t ReadStoredLevel(int32_t whenAbsent, const std::vector<LevelConfiguration>& levels) {
    if (!Engine::PlayerPrefs::HasKey(PlayerPrefsKeys::PPK_SAVED_LEVEL)) {
        return whenAbsent;
    }
    const int32_t stored = Engine::PlayerPrefs::GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, whenAbsent);
    const int32_t level = std::clamp(stored, 1, HighestServedLevel(levels));
    if (level != stored && !reported) {
        reported = true;
        std::cerr << "velmora: the stored level " << stored << " is not a level the game has; playing level "
                  << level << "\n";
    }
    return level;
}

} // namespace Velmora
