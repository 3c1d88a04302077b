// The game with its services absent, as a headless run with no registry or a platform without
// the features has it: it plays on with each service's do-nothing version. Every case is also
// run with the game's own services, to show what the fallbacks leave out.
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/common/Layers.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/PlayerFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

struct ServicesCase {
    const char* name;
    StageServices services;
};

std::vector<std::string> States(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> states;
    for (const nlohmann::json& event : events) {
        states.push_back(event.at("state"));
    }
    return states;
}

class AbsentServicesTest : public PlayerFixture, public ::testing::WithParamInterface<ServicesCase> {
protected:
    AbsentServicesTest() : prefs(dataDir.Path() / "settings.json") {
        prefs.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "ada"); // a name: completion submits
        rewardedVideo.SetReady(true);                                 // the game's ads offer a revive
        services = GetParam().services;
    }

    bool HasGameServices() const { return GetParam().services == StageServices::Game; }

    // Shrinks the ball step by step until it bursts, as the hits of a run would.
    void BurstTheBall() {
        for (int hit = 0; Player().PlayerState() == PlayerState::Player_Living; ++hit) {
            ASSERT_LT(hit, 10) << "the ball never burst";
            Player().OnPlayerScaleDown(true);
        }
    }

    IngameTempDir dataDir;
    Engine::PreferenceStore prefs;
    Engine::BackendSlot<Engine::Preferences>::Scope prefsInstalled = Engine::PlayerPrefs::Use(prefs);
};

TEST_P(AbsentServicesTest, ABurstEndsTheRunWithNoReviveOfferedAndNoSoundOrScreenshot) {
    LoadPlayer();
    StartPlaying();
    ClearEvents();
    BurstTheBall();
    Step(60); // past the end screen's delay

    EXPECT_EQ(Player().PlayerState(), PlayerState::Player_Died);
    if (HasGameServices()) {
        EXPECT_THAT(States(Events("ingame_state")), ElementsAre("Ingame_Revive"));
        EXPECT_THAT(Events("sound"), Not(IsEmpty()));
        EXPECT_EQ(Events("screenshot").size(), 1u);
    } else {
        EXPECT_THAT(States(Events("ingame_state")), ElementsAre("Ingame_GameOver"))
            << "no ads: no revive is offered";
        EXPECT_THAT(Events("sound"), IsEmpty());
        EXPECT_THAT(Events("music"), IsEmpty());
        EXPECT_THAT(Events("screenshot"), IsEmpty());
    }
}

TEST_P(AbsentServicesTest, TheFinishLineCompletesAndStoresTheLevelSubmittingNothing) {
    LoadPlayer();
    StartPlaying();
    AddBox("FinishLine", Layers::FinishLine, {0.0f, 1.0f, 3.0f}, {10.0f, 2.0f, 0.5f})
        .GetComponent<Engine::BoxCollider>()
        ->SetIsTrigger(true);
    ClearEvents();
    for (int frame = 0; Player().PlayerState() == PlayerState::Player_Living; ++frame) {
        ASSERT_LT(frame, 40) << "the ball never reached the finish line";
        Step();
    }
    Step(60);

    EXPECT_EQ(Player().PlayerState(), PlayerState::Player_CompletedLevel);
    EXPECT_THAT(States(Events("ingame_state")), ElementsAre("Ingame_CompleteLevel"));
    EXPECT_EQ(prefs.GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, -1), 1) << "the progress is stored either way";
    const size_t expected = HasGameServices() ? 1u : 0u;
    EXPECT_EQ(Events("leaderboard_submit").size(), expected);
    EXPECT_EQ(Events("screenshot").size(), expected);
    EXPECT_EQ(Events("sound").empty(), !HasGameServices());
}

INSTANTIATE_TEST_SUITE_P(Services, AbsentServicesTest,
                         ::testing::Values(ServicesCase{"Game", StageServices::Game},
                                           ServicesCase{"EmptyRegistry", StageServices::EmptyRegistry},
                                           ServicesCase{"NoRegistry", StageServices::NoRegistry}),
                         Engine::Testing::CaseName{});

using GoneServiceTest = PlayerFixture;

// A registry whose service has gone hands out the do-nothing version, never the dead one.
TEST_F(GoneServiceTest, TheBallPlaysNoSoundOnceTheSoundServiceHasGoneAndPlaysOn) {
    LoadPlayer();
    StartPlaying();
    ClearEvents();
    Player().OnPlayerScaleUp();
    ASSERT_EQ(Events("sound").size(), 1u);

    Engine::GameObject* sound = ServicesManager::Instance()->Object().FindChild("SoundManager");
    ASSERT_NE(sound, nullptr);
    runtime.DestroyImmediate(*sound);
    ClearEvents();
    Player().OnPlayerScaleUp();
    EXPECT_THAT(Events("sound"), IsEmpty());
    EXPECT_EQ(Events("effect").size(), 1u) << "the grow effect still plays";
}

} // namespace
} // namespace Velmora::Testing
