// The stored settings as their readers see them: the read defaults of a fresh install and
// what counts as a switch being on.
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"
#include "tests/support/IngameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace Velmora::Testing {
namespace {

using StoredSettingsTest = IngameFixture;

TEST_F(StoredSettingsTest, FreshInstallReadersSeeTheirDefaultsAndTheFirstLevelStoresOne) {
    LoadIngame();
    ServicesManager& services = *ServicesManager::Instance();
    // Before any first frame: nothing is stored yet.
    for (const auto key : {PlayerPrefsKeys::PPK_SAVED_LEVEL, PlayerPrefsKeys::PPK_SAVED_USER_NAME,
                           PlayerPrefsKeys::PPK_SOUND, PlayerPrefsKeys::PPK_MUSIC}) {
        // The reads below show defaults only while the keys are absent, so a value already stored
        // ends the test here.
        ASSERT_FALSE(Prefs().HasKey(key)) << key;
    }
    EXPECT_FALSE(services.SoundManager().IsSoundOff());
    EXPECT_FALSE(services.SoundManager().IsMusicOff());
    services.LeaderboardManager().SetPlayerLeaderboardData();
    const auto submitted = Events("leaderboard_submit");
    ASSERT_EQ(submitted.size(), 1u);
    // The missing level reads as 0 here, while the level builder further down turns the same
    // missing key into level 1. The two readers have separate defaults, and changing one must not
    // be assumed to change the other.
    EXPECT_EQ(submitted[0]["level"], 0);
    EXPECT_EQ(submitted[0]["name"], "");

    Step();
    EXPECT_EQ(Manager().CurrentLevel(), 1);
    const auto built = Events("level_built");
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]["level"], 1);
    EXPECT_FALSE(Prefs().HasKey(PlayerPrefsKeys::PPK_SAVED_LEVEL)) << "the level builder only reads";

    StepUntil(0.15);
    Manager().CompletedLevel();
    // The fallback of -1 keeps a key that was not written apart from a stored 1.
    EXPECT_EQ(Prefs().GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, -1), 1) << "0 + 1: completion reads 0";
    // The count includes the submission made before the first frame, so one event means completing
    // the level added none.
    EXPECT_EQ(Events("leaderboard_submit").size(), 1u) << "no name: nothing more submitted";
}

TEST(StoredSwitchTest, OnlyZeroTurnsASwitchOff) {
    struct Case {
        int32_t stored;
        bool off;
    };
    const Case cases[] = {{1, false},
                          {0, true},
                          {2, false},
                          {-1, false},
                          {std::numeric_limits<int32_t>::max(), false},
                          {std::numeric_limits<int32_t>::min(), false}};
    const IngameTempDir dataDir;
    Engine::PreferenceStore prefs(dataDir.Path() / "settings.json");
    // Locals are destroyed in reverse order, so the installed handle goes before the store it
    // refers to, and the store before its directory.
    const auto installed = Engine::PlayerPrefs::Use(prefs);
    // The manager is built before any case is stored and is then reused, so its answers have to
    // follow the store on every call; values remembered from construction would fail the {0, true}
    // case.
    const SoundManager sound;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs.SetInt(PlayerPrefsKeys::PPK_SOUND, c.stored);
        prefs.SetInt(PlayerPrefsKeys::PPK_MUSIC, c.stored);
        EXPECT_EQ(sound.IsSoundOff(), c.off);
        EXPECT_EQ(sound.IsMusicOff(), c.off);
    }
}

} // namespace
} // namespace Velmora::Testing
