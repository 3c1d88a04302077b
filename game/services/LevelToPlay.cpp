#include "game/services/LevelToPlay.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/PlayerPrefsKeys.h"

#include <algorithm>
#include <string>

namespace Velmora {
namespace {

// One line a run is enough: every scene and screen reads the same stored value again.
bool reported = false;

} // namespace

int32_t ReadStoredLevel(int32_t whenAbsent, int32_t highestLevel) {
    if (!Engine::PlayerPrefs::HasKey(PlayerPrefsKeys::PPK_SAVED_LEVEL)) {
        return whenAbsent;
    }
    const int32_t stored = Engine::PlayerPrefs::GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, whenAbsent);
    const int32_t level = std::clamp(stored, 1, std::max(highestLevel, 1));
    if (level != stored && !reported) {
        reported = true;
        Engine::ReportWarning("the stored level " + std::to_string(stored) +
                              " is not a level the game has; playing level " + std::to_string(level));
    }
    return level;
}

int32_t LevelToPlay(const LevelRule& rule) {
    return rule.testingLevel != 0 ? rule.testingLevel : ReadStoredLevel(1, rule.highestLevel);
}

int32_t LevelAfterIn(const LevelRule& rule, int32_t level) {
    // highestLevel is below the largest number, so level + 1 cannot overflow for any level served.
    return level < rule.highestLevel ? level + 1 : rule.highestLevel;
}

} // namespace Velmora
