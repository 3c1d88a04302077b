/*
 * Drives the game flow of the loaded level by stepping frames and calling the manager's own entry
 * points, then compares what was logged with the expected order and times. Two records are read:
 * the event log, which tests clear between phases, and IngameStateRecorder, which keeps the state
 * changes of the whole run. Settings, stored preferences and the recorder are set up before
 * LoadIngame so that level start already sees them. Calls made between two frames are logged at
 * the time of the last frame, which is why tests take Now() just before a call and measure delays
 * from it.
 */
#include "engine/audio/AudioClip.h"
#include "game/screens/ViewManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "tests/support/IngameFixture.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <future>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using State = IngameState;

// "<text>@<seconds>", the way the timelines below show an event and the game time of its frame.
std::string At(const std::string& text, double seconds) {
    char time[32];
    // Three decimals hide the rounding error of summed frame times, so 0.15 and 0.1500001 both
    // give "0.150" and timelines can be compared as plain strings.
    std::snprintf(time, sizeof time, "%.3f", seconds);
    return text + "@" + time;
}

// The given field of each event with the time it was logged at.
std::vector<std::string> Timeline(const std::vector<nlohmann::json>& events, const char* field) {
    std::vector<std::string> timeline;
    for (const nlohmann::json& event : events) {
        // at() and get() throw when the field is missing or of another type, so an event of the
        // wrong shape fails the test instead of slipping through as an empty entry.
        timeline.push_back(At(event.at(field).get<std::string>(), event.at("time").get<double>()));
    }
    return timeline;
}

// The untimed counterpart of Timeline, for checks where only the values and their order matter.
std::vector<std::string> Field(const std::vector<nlohmann::json>& events, const char* field) {
    std::vector<std::string> values;
    for (const nlohmann::json& event : events) {
        values.push_back(event.at(field).get<std::string>());
    }
    return values;
}

int LeaderboardSubmissions() {
    // The cast to a reference throws std::bad_cast if the registry holds another implementation.
    // The count comes from the manager itself and so backs up the logged submissions.
    return dynamic_cast<LeaderboardManager&>(ServicesManager::Instance()->LeaderboardManager())
        .SubmissionCount();
}

using GameFlowTest = IngameFixture;

TEST_F(GameFlowTest, LevelStartLaysTheFirstPiecesAheadOfThePlayer) {
    // The first piece lies 5 ahead of the player and the rest follow 10 apart: from z -3 that
    // gives 2, 12, 22 and 32, and leaves 42 as the next free position.
    layout.playerStart = {0.0f, 0.0f, -3.0f};
    settings.initialPlatformAmount = 4;
    LoadIngame();
    // Both are checked as active before the first frame; otherwise finding them inactive
    // afterwards would not show that level start switched them off.
    ASSERT_TRUE(FinishPlatform().ActiveSelf());
    ASSERT_TRUE(Confetti().ActiveSelf());
    Step();

    EXPECT_EQ(runtime.GetClock().TargetFrameRate(), 60);
    EXPECT_FALSE(FinishPlatform().ActiveSelf());
    EXPECT_FALSE(Confetti().ActiveSelf());
    EXPECT_FALSE(Manager().IsRevived());
    // Ingame_GameOver is also the state before play begins, so here it does not mean that a run
    // has ended.
    EXPECT_EQ(Manager().IngameState(), State::Ingame_GameOver);
    std::vector<std::string> laid;
    // Both event kinds go into one list in log order, which also proves that the level was built
    // before its first piece was placed.
    for (const nlohmann::json& event : Events()) {
        if (event["event"] == "level_built" || event["event"] == "piece_placed") {
            laid.push_back(event["event"] == "level_built"
                               ? "built"
                               : At(event["kind"].get<std::string>(), event["z"].get<double>()));
        }
    }
    EXPECT_THAT(laid, ElementsAre("built", At("strip", 2), At("tile", 12), At("tile", 22), At("tile", 32)));
    EXPECT_FLOAT_EQ(Manager().NextPlatformPosition().z, 42.0f);
}

TEST_F(GameFlowTest, ShowsTheHudOneFrameAfterStartAndStartsPlaying015SecondsLater) {
    // Created before the scene loads, so that no state change of the start can be missed.
    IngameStateRecorder recorder;
    LoadIngame();
    Step();
    EXPECT_FALSE(ViewManager::Instance()->CurrentView()) << "a zero delay still waits for the next frame";
    Step();
    EXPECT_EQ(ViewManager::Instance()->CurrentView(), ViewType::INGAME_VIEW);
    const auto shown = Events("view_shown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["frame"], 2);

    // Stops one frame short of 0.15 to show that nothing has begun early; the single Step below is
    // then the frame in which state, finish distance and music all start.
    StepUntil(0.15 - FrameSeconds);
    EXPECT_THAT(recorder.States(), IsEmpty());
    EXPECT_EQ(Manager().IngameState(), State::Ingame_GameOver);
    EXPECT_EQ(Hud().FinishZUpdates(), 0);
    EXPECT_THAT(Events("music"), IsEmpty());

    Step();
    EXPECT_THAT(recorder.States(), ElementsAre(State::Ingame_Playing));
    EXPECT_EQ(Manager().IngameState(), State::Ingame_Playing);
    EXPECT_THAT(Timeline(Events("ingame_state"), "state"), ElementsAre(At("Ingame_Playing", 0.15)));
    EXPECT_EQ(Hud().FinishZUpdates(), 1);
    EXPECT_FLOAT_EQ(Hud().FinishZPosition(), Manager().FinishZ());
    // Guards the comparison above: two values left at zero would be equal as well.
    EXPECT_GT(Manager().FinishZ(), 0.0f);
    EXPECT_THAT(Timeline(Events("music"), "op"), ElementsAre(At("play", 0.15)));
    EXPECT_THAT(Field(Events("music"), "clip"), ElementsAre("music_test"));
}

// The music is still being synthesised when the ball starts rolling: the level plays on
// without it and starts it in the frame it is ready, unless the ball has burst by then.
class MusicNotReadyTest : public GameFlowTest {
protected:
    MusicNotReadyTest() {
        // The level gets only a future, which stays pending until Synthesised() fulfils the
        // promise. Stepping to 0.5 goes well past the start of play at 0.15, so each test begins
        // with the level running and its music still missing.
        settings.musicTracks = MusicTracks(synthesised.get_future().share(), false);
        LoadIngame();
        StepUntil(0.5);
    }
    void Synthesised() {
        // A promise takes one value only: a second call in the same test would throw
        // std::future_error.
        synthesised.set_value(
            GameSounds::MusicClips{{"music_test", std::make_shared<const Engine::AudioClip>("music_test")}});
    }

    std::promise<GameSounds::MusicClips> synthesised;
};

TEST_F(MusicNotReadyTest, StartsInTheFrameItIsReady) {
    EXPECT_EQ(Manager().IngameState(), State::Ingame_Playing);
    EXPECT_THAT(Events("music"), IsEmpty());
    Synthesised();
    // No frame runs between fulfilling the promise and this reading, so the earliest frame that
    // can notice the clip is the next one, at ready + FrameSeconds. Stepping on to 0.1 shows that
    // the music is started just once.
    const double ready = Now();
    StepUntil(ready + 0.1);
    EXPECT_THAT(Timeline(Events("music"), "op"), ElementsAre(At("play", ready + FrameSeconds)));
    EXPECT_THAT(Field(Events("music"), "clip"), ElementsAre("music_test"));
}

TEST_F(MusicNotReadyTest, IsSkippedWhenTheBallBurstBeforeItWasReady) {
    const double died = Now();
    // The death has to come before the clip is ready. The stop is logged even though nothing was
    // playing yet.
    Manager().HandlePlayerDied();
    Synthesised();
    StepUntil(died + 0.5);
    // No video to revive with: the run ends, and the music is never started.
    EXPECT_THAT(Timeline(Events("music"), "op"), ElementsAre(At("stop", died)));
}

TEST_F(GameFlowTest, RevivesOnceWithAReadyVideoAndEndsTheRunOnTheNextDeath) {
    rewardedVideo.SetReady(true);
    IngameStateRecorder recorder;
    LoadIngame();
    StepUntil(0.15);
    // Drops the start's own view and music events, so the timelines below hold only what the death
    // causes. The recorder is not cleared and still begins with Ingame_Playing.
    ClearEvents();

    const double died = Now();
    Manager().HandlePlayerDied();
    EXPECT_EQ(Manager().IngameState(), State::Ingame_Revive);
    EXPECT_THAT(recorder.States(), ElementsAre(State::Ingame_Playing, State::Ingame_Revive));
    // Runs half a second past the expected screen, so a second or late one would show up in the
    // timeline as well.
    StepUntil(died + 1.5);
    EXPECT_THAT(Timeline(Events("view_shown"), "view"), ElementsAre(At("REVIVE_VIEW", died + 1.0)));
    EXPECT_THAT(Timeline(Events("music"), "op"), ElementsAre(At("pause", died)));
    // The failure sound belongs to the end of a run; while a revive is on offer the music is
    // paused, not stopped, and no sound is played.
    EXPECT_THAT(Events("sound"), IsEmpty());
    EXPECT_FALSE(Manager().IsRevived());
    ClearEvents();

    const double continued = Now();
    Manager().SetContinueGame();
    EXPECT_TRUE(Manager().IsRevived());
    // Accepting uses up the revive at once, but the state changes only 0.05 seconds later, and the
    // HUD returns one frame after that.
    EXPECT_EQ(Manager().IngameState(), State::Ingame_Revive);
    StepUntil(continued + 0.5);
    EXPECT_THAT(Timeline(Events("ingame_state"), "state"),
                ElementsAre(At("Ingame_Playing", continued + 0.05)));
    EXPECT_THAT(Timeline(Events("view_shown"), "view"),
                ElementsAre(At("INGAME_VIEW", continued + 0.05 + FrameSeconds)));
    EXPECT_THAT(Timeline(Events("music"), "op"), ElementsAre(At("resume", continued + 0.05)));
    EXPECT_THAT(Field(Events("music"), "clip"), ElementsAre("music_test"));
    EXPECT_EQ(Hud().FinishZUpdates(), 1) << "the finish distance is handed over once per level";
    ClearEvents();

    const double diedAgain = Now();
    Manager().HandlePlayerDied(); // the video is still ready, but the revive is used up
    StepUntil(diedAgain + 1.5);
    EXPECT_EQ(Manager().IngameState(), State::Ingame_GameOver);
    EXPECT_THAT(recorder.States(), ElementsAre(State::Ingame_Playing, State::Ingame_Revive,
                                               State::Ingame_Playing, State::Ingame_GameOver));
    EXPECT_THAT(Timeline(Events("view_shown"), "view"), ElementsAre(At("ENDGAME_VIEW", diedAgain + 1.0)));
    EXPECT_THAT(Timeline(Events("music"), "op"), ElementsAre(At("stop", diedAgain)));
    EXPECT_THAT(Timeline(Events("sound"), "clip"), ElementsAre(At("level_failed", diedAgain)));
}

struct EndingCase {
    const char* name;
    bool videoReady;
    // The call that ends the run, as a member pointer, so that one test body serves each way of
    // ending.
    void (IngameManager::*end)();
    double endgameDelay;
};

// GoogleTest finds this by argument lookup and prints the case name in messages instead of the raw
// bytes of the struct.
void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.name;
}

// IngameFixture already is a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class EndingTest : public IngameFixture, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingTest, EndsTheRunWithTheEndgameScreenAfterItsDelay) {
    const EndingCase& c = GetParam();
    // The GameOver case runs with a ready video on purpose: unlike a death, that call ends the run
    // without offering a revive.
    rewardedVideo.SetReady(c.videoReady);
    IngameStateRecorder recorder;
    LoadIngame();
    StepUntil(0.15);
    ClearEvents();

    const double ended = Now();
    (Manager().*c.end)();
    EXPECT_EQ(Manager().IngameState(), State::Ingame_GameOver);
    StepUntil(ended + 1.5);
    EXPECT_THAT(recorder.States(), ElementsAre(State::Ingame_Playing, State::Ingame_GameOver));
    EXPECT_THAT(Timeline(Events("view_shown"), "view"),
                ElementsAre(At("ENDGAME_VIEW", ended + c.endgameDelay)));
    EXPECT_THAT(Timeline(Events("music"), "op"), ElementsAre(At("stop", ended)));
    EXPECT_THAT(Timeline(Events("sound"), "clip"), ElementsAre(At("level_failed", ended)));
    EXPECT_FALSE(Manager().IsRevived());
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingTest,
                         ::testing::Values(EndingCase{"DiedWithoutARewardedVideo", false,
                                                      &IngameManager::HandlePlayerDied, 1.0},
                                           EndingCase{"GameOver", true, &IngameManager::GameOver, 0.25}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(GameFlowTest, AnUnchangedStateIsNotAnnouncedButTheOperationStillRuns) {
    IngameStateRecorder recorder;
    LoadIngame();
    Step();

    // Made in the first frame, at time 0, so its endgame screen is due at 0.25. The HUD and the
    // start of play were already scheduled and still arrive, which is why the recorder later holds
    // Ingame_Playing.
    Manager().GameOver(); // before play starts the state already is Ingame_GameOver
    EXPECT_THAT(recorder.States(), IsEmpty());
    EXPECT_THAT(Events("ingame_state"), IsEmpty());
    EXPECT_THAT(Field(Events("sound"), "clip"), ElementsAre("level_failed"));
    StepUntil(0.25);
    EXPECT_THAT(Timeline(Events("view_shown"), "view"),
                ElementsAre(At("INGAME_VIEW", FrameSeconds), At("ENDGAME_VIEW", 0.25)));

    // The second call finds the state already set: it is announced once, but the completion sound
    // is played twice.
    Manager().CompletedLevel();
    Manager().CompletedLevel();
    EXPECT_THAT(recorder.States(), ElementsAre(State::Ingame_Playing, State::Ingame_CompleteLevel));
    EXPECT_THAT(Field(Events("sound"), "clip"),
                ElementsAre("level_failed", "level_completed", "level_completed"));
}

TEST_F(GameFlowTest, CompletionStopsTheMusicPlaysTheConfettiAtThePlayerAndShowsTheEndgame) {
    // Without a stored name there would be no leaderboard_submit in the expected order below.
    Prefs().SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Ann");
    Prefs().SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 4);
    IngameStateRecorder recorder;
    LoadIngame();
    StepUntil(0.15);
    ASSERT_FALSE(Confetti().ActiveSelf());
    ASSERT_EQ(ConfettiEffects().size(), 3u);
    // Away from the origin in x and z, so the confetti can match it only by being moved to the
    // player.
    const Engine::Vector3 finishLine{2.0f, 0.0f, 150.0f};
    Player().Object().SetPosition(finishLine);
    ClearEvents();

    const double completed = Now();
    Manager().CompletedLevel();
    EXPECT_EQ(Manager().IngameState(), State::Ingame_CompleteLevel);
    EXPECT_THAT(recorder.States(), ElementsAre(State::Ingame_Playing, State::Ingame_CompleteLevel));
    // Read before another frame runs, so the list holds just what CompletedLevel does within the
    // call itself.
    std::vector<std::string> happened;
    for (const nlohmann::json& event : Events()) {
        happened.push_back(event["event"].get<std::string>());
    }
    // The player hears the state change first and takes its completed state; its screenshot is
    // taken at the end of the frame, once the frame is drawn.
    EXPECT_THAT(happened,
                ElementsAre("ingame_state", "player_state", "music", "sound", "leaderboard_submit"));
    EXPECT_THAT(Field(Events("music"), "op"), ElementsAre("stop"));
    EXPECT_THAT(Field(Events("sound"), "clip"), ElementsAre("level_completed"));

    EXPECT_TRUE(Confetti().ActiveSelf());
    EXPECT_EQ(Confetti().Position(), finishLine);
    for (const auto& effect : ConfettiEffects()) {
        EXPECT_TRUE(effect->IsPlaying());
        EXPECT_EQ(effect->PlayCount(), 1);
    }
    StepUntil(completed + 1.5);
    EXPECT_THAT(Timeline(Events("view_shown"), "view"), ElementsAre(At("ENDGAME_VIEW", completed + 1.0)));
    EXPECT_EQ(Events("screenshot").size(), 1u);
}

struct CompletionCase {
    const char* name;
    // Empty means the key is never written, which differs from any stored number: a missing level
    // ends as 1, while a stored -3 is played as level 1 and ends as 2.
    std::optional<int32_t> storedLevel;
    // 0 plays the stored level; 7 in the cases below takes its place, and completing it leaves the
    // preferences as they were.
    int32_t testingLevel;
    std::optional<std::string> userName;
    std::optional<int32_t> storedAfter;
    bool submitted;
};

void PrintTo(const CompletionCase& c, std::ostream* os) {
    *os << c.name;
}

class CompletionTest : public IngameFixture, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionTest, StoresTheNextLevelAndSubmitsItWhenANameIsStored) {
    const CompletionCase& c = GetParam();
    if (c.storedLevel) {
        Prefs().SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, *c.storedLevel);
    }
    if (c.userName) {
        Prefs().SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, *c.userName);
    }
    settings.testingLevel = c.testingLevel;
    LoadIngame();
    StepUntil(0.15);
    Manager().CompletedLevel();

    // Checked apart from the value, because GetInt with its fallback of -1 could not tell a
    // missing key from a stored -1.
    EXPECT_EQ(Prefs().HasKey(PlayerPrefsKeys::PPK_SAVED_LEVEL), c.storedAfter.has_value());
    if (c.storedAfter) {
        EXPECT_EQ(Prefs().GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, -1), *c.storedAfter);
    }
    const auto submissions = Events("leaderboard_submit");
    EXPECT_EQ(LeaderboardSubmissions(), c.submitted ? 1 : 0);
    // Has to be an ASSERT: the lines below index submissions[0], which must not be reached with an
    // empty list.
    ASSERT_EQ(submissions.size(), c.submitted ? 1u : 0u);
    if (c.submitted) {
        // A submitted case must fill in both userName and storedAfter, since dereferencing an
        // empty optional is undefined. The level sent is the new one: with 4 stored, 5 is
        // submitted.
        EXPECT_EQ(submissions[0]["name"], *c.userName);
        EXPECT_EQ(submissions[0]["level"], *c.storedAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Completion, CompletionTest,
    ::testing::Values(CompletionCase{"StoredFourBecomesFive", 4, 0, std::nullopt, 5, false},
                      CompletionCase{"NothingStoredBecomesOne", std::nullopt, 0, std::nullopt, 1, false},
                      // Read as level start reads it: level 1 was played, level 2 comes next.
                      CompletionCase{"StoredBelowOneCountsAsLevelOne", -3, 0, std::nullopt, 2, false},
                      // The records serve levels 1 to 999: past the highest, the highest is
                      // played and completing it stores it again, also for the leaderboard.
                      CompletionCase{"StoredBeyondTheRecordsCountsAsTheHighest",
                                     std::numeric_limits<int32_t>::max(), 0, std::nullopt, 999, false},
                      CompletionCase{"TheHighestLevelLeadsToItselfAgain", 999, 0, "Ann", 999, true},
                      CompletionCase{"StoredNameIsSubmittedWithTheNewLevel", 4, 0, "Ann", 5, true},
                      CompletionCase{"EmptyNameIsNotSubmitted", 4, 0, "", 5, false},
                      CompletionCase{"TestingLevelStoresAndSubmitsNothing", 4, 7, "Ann", 4, false},
                      CompletionCase{"TestingLevelCreatesNoSetting", std::nullopt, 7, "Ann", std::nullopt,
                                     false}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace Velmora::Testing
