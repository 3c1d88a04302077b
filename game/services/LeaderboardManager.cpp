#include "game/services/LeaderboardManager.h"

#include "engine/core/EventLog.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/PlayerPrefsKeys.h"

namespace Velmora {

void LeaderboardManager::SetPlayerLeaderboardData() {
    ++submissions;
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit(
            "leaderboard_submit",
            {{"name", Engine::PlayerPrefs::GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "")},
             {"level", Engine::PlayerPrefs::GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 0)}});
    }
}

} // namespace Velmora
