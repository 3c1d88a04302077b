// The sound service on its two sources, heard through the silent device: the music's fades,
// the switches and the first frame.
#include "game/services/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/support/EngineTest.h"
#include "tests/support/IngameTempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::Pointwise;

// The expected volumes below put this at 0.3, which eight steps of 0.0375 add up to.
constexpr float Full = SoundManager::MusicFullVolume;

// Long enough that no test reaches its end: the music's position only grows.
AudioClipRef Tone(std::string name, double seconds = 8.0) {
    // The length is the seconds times the sample rate, cut to a whole number; each sample has the
    // same value, as the tests look at state and not at sound.
    const auto frames = static_cast<size_t>(seconds * Engine::AudioClip::SampleRate);
    return std::make_shared<const Engine::AudioClip>(std::move(name), std::vector<float>(frames, 0.25f));
}

// The sound service as the game assembles it (its object with a "SoundSource" and a
// "MusicSource" child), on a silent device, with the stored settings in a temporary folder.
// Frames last 1/16 s, so that a 0.5 s fade takes exactly eight steps.
class SoundTest : public ::testing::Test {
protected:
    // A sixteenth is exact in binary floating point, so eight frames sum to 0.5 without rounding
    // and the fade crosses its end on the eighth step, not the ninth.
    static constexpr float FrameSeconds = 1.0f / 16.0f;

    SoundTest() : prefs(dataDir.Path() / "settings.json") {}

    // Creates the service; its first frame comes with the next Step.
    void CreateSound() {
        // The two sources must exist before the service, which is given them when it is added.
        Engine::GameObject& object = runtime.CreateObject("SoundManager");
        SoundManager::Sources sources;
        sources.soundSource = object.CreateChild("SoundSource").AddComponent<Engine::AudioSource>();
        sources.musicSource = object.CreateChild("MusicSource").AddComponent<Engine::AudioSource>();
        SoundManager::Clips clips;
        // A tenth of a second outlasts one frame of 1/16 s; this is the clip the effects test
        // plays through the service.
        clips.button = Tone("button", 0.1);
        sound = object.AddComponent<SoundManager>(sources, clips);
    }
    // Creates the service and runs its first frame.
    void StartSound() {
        CreateSound();
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(FrameSeconds);
        }
    }
    // The music volume after the call, then after each of the frames.
    std::vector<float> VolumesOver(int frames) {
        // The result has one value more than the frames asked for, because a fade takes its first
        // step inside the call that starts it. Seven frames thus give the eight values of a 0.5 s
        // fade.
        std::vector<float> volumes{Music().Volume()};
        for (int i = 0; i < frames; ++i) {
            Step();
            volumes.push_back(Music().Volume());
        }
        return volumes;
    }
    // Plays the music and lets its fade-in end.
    void PlayToFullVolume() {
        // The call itself is step one, frames one to seven bring the volume to full, and the
        // eighth frame lets the task end. With seven frames a fade would still be running.
        Sound().PlayMusic(music, 0.5f);
        Step(8);
        ASSERT_EQ(Music().Volume(), Full);
        ASSERT_EQ(FadesRunning(), 0u);
    }

    // This and the accessors below dereference the service, so CreateSound must have run.
    SoundManager& Sound() const { return *sound; }
    Engine::AudioSource& Music() const { return *sound->MusicSource(); }
    Engine::AudioSource& Effects() const { return *sound->SoundSource(); }
    // This counts the tasks of the whole runtime. The sound service is the only thing the fixture
    // puts there that runs fades, so the count can stand for them.
    size_t FadesRunning() { return runtime.Tasks().RunningTaskCount(); }

    IngameTempDir dataDir;
    Engine::PreferenceStore prefs;
    Engine::BackendSlot<Engine::Preferences>::Scope prefsInstalled = Engine::PlayerPrefs::Use(prefs);
    AudioClipRef music = Tone("music_test");
    Engine::Runtime runtime;
    // The device takes its time from the runtime's clock, so the music's position moves with the
    // steps and not with real time. It is declared after the runtime so that it is destroyed
    // first.
    std::unique_ptr<Engine::AudioDevice> audio =
        std::make_unique<Engine::SilentAudioDevice>(runtime.GetClock());
    Engine::BackendSlot<Engine::AudioDevice>::Scope audioInstalled = Engine::Audio::Use(*audio);
    Engine::Ref<SoundManager> sound;
};

// The volumes also set how long the test runs: eight values mean the call and seven frames.
struct FadeInCase {
    const char* name;
    float frameSeconds;
    // After the call (the task's first step) and after each frame until the one that crosses.
    std::vector<float> volumes;
};

void PrintTo(const FadeInCase& c, std::ostream* os) {
    *os << c.name;
}

class FadeInTest : public SoundTest, public ::testing::WithParamInterface<FadeInCase> {};

TEST_P(FadeInTest, PlayMusicRisesFromZeroToFullVolumeAndEndsAFrameAfterCrossing) {
    const FadeInCase& c = GetParam();
    StartSound();
    // StartSound's frame lasted 1/16 s. Without this extra frame the 0.07 s case would begin at
    // 0.3 * 0.0625 / 0.5 = 0.0375 instead of 0.042.
    runtime.Step(c.frameSeconds); // the frame time the fade's first step adds
    Music().SetVolume(0.8f);      // as an earlier pause leaves it

    Sound().PlayMusic(music, 0.5f);
    EXPECT_EQ(Music().Clip(), music);
    EXPECT_TRUE(Music().Loop());
    EXPECT_TRUE(Music().IsPlaying());
    std::vector<float> volumes{Music().Volume()};
    // Counting starts at 1 because the volume after the call is already in the list. The fade must
    // still be running before each further frame.
    for (size_t i = 1; i < c.volumes.size(); ++i) {
        ASSERT_EQ(FadesRunning(), 1u) << "step " << i;
        runtime.Step(c.frameSeconds);
        volumes.push_back(Music().Volume());
    }
    // The rising values may differ by float rounding; the last one is compared exactly on the next
    // line.
    EXPECT_THAT(volumes, Pointwise(::testing::FloatNear(1e-6f), c.volumes));
    EXPECT_EQ(volumes.back(), Full) << "the crossing step sets the end volume exactly";
    EXPECT_EQ(FadesRunning(), 1u) << "the task ends one frame after the crossing";
    runtime.Step(c.frameSeconds);
    EXPECT_EQ(FadesRunning(), 0u);
    EXPECT_EQ(Music().Volume(), Full);
}

// Each value is 0.3 * elapsed / 0.5. With 0.07 s frames the seventh step is at 0.49 s and gives
// 0.294; the eighth, at 0.56 s, would give 0.336 if the fraction were not held.
INSTANTIATE_TEST_SUITE_P(
    Fades, FadeInTest,
    ::testing::Values(FadeInCase{"WholeSteps",
                                 1.0f / 16.0f,
                                 {0.0375f, 0.075f, 0.1125f, 0.15f, 0.1875f, 0.225f, 0.2625f, Full}},
                      // 0.07 s frames pass 0.5 s at 0.56 s: the fraction is held at 1.
                      FadeInCase{"LastStepOvershoots",
                                 0.07f,
                                 {0.042f, 0.084f, 0.126f, 0.168f, 0.21f, 0.252f, 0.294f, Full}}),
    Engine::Testing::CaseName{});

TEST_F(SoundTest, PauseFadesOutThenPausesAndRestoresTheVolumeAndResumeCarriesOn) {
    StartSound();
    PlayToFullVolume();

    // From 0.3 the volume falls by 0.0375 a step, the first of them within the call, and reaches 0
    // on the seventh frame.
    Sound().PauseMusic(0.5f);
    EXPECT_THAT(VolumesOver(7), Pointwise(::testing::FloatEq(),
                                          {0.2625f, 0.225f, 0.1875f, 0.15f, 0.1125f, 0.075f, 0.0375f, 0.0f}));
    EXPECT_TRUE(Music().IsPlaying()) << "it pauses one frame after reaching 0";
    Step();
    EXPECT_TRUE(Music().IsPaused());
    // The volume goes back to full only once the music is paused, so the jump is not heard.
    EXPECT_EQ(Music().Volume(), Full);
    const float pausedAt = Music().Time();
    // Sixteen frames have played: eight to reach full volume, seven of fading and the one that
    // paused. That is 1 s.
    EXPECT_NEAR(pausedAt, 16 * FrameSeconds, 1e-4f);
    Step(5);
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_EQ(Music().Time(), pausedAt);

    Sound().ResumeMusic(0.5f);
    EXPECT_TRUE(Music().IsPlaying());
    // Though the volume stood at full while paused, the fade begins from 0. Full comes twice at
    // the end: once at the crossing and once on the frame that ends the task.
    EXPECT_THAT(VolumesOver(8), Pointwise(::testing::FloatEq(), {0.0375f, 0.075f, 0.1125f, 0.15f, 0.1875f,
                                                                 0.225f, 0.2625f, Full, Full}));
    EXPECT_EQ(FadesRunning(), 0u);
    EXPECT_NEAR(Music().Time(), pausedAt + 8 * FrameSeconds, 1e-4f) << "the clip went on where it was paused";
}

TEST_F(SoundTest, StopFadesOutAndStopsAtZeroAndTheNextPlayRestartsTheClipFromZero) {
    StartSound();
    PlayToFullVolume();

    Sound().StopMusic(0.5f);
    EXPECT_THAT(VolumesOver(7), Pointwise(::testing::FloatEq(),
                                          {0.2625f, 0.225f, 0.1875f, 0.15f, 0.1125f, 0.075f, 0.0375f, 0.0f}));
    EXPECT_TRUE(Music().IsPlaying());
    Step();
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_FALSE(Music().IsPaused());
    // Unlike a pause, a stop leaves the volume at 0; the next play's fade brings it up again.
    EXPECT_EQ(Music().Volume(), 0.0f);
    EXPECT_EQ(FadesRunning(), 0u);

    Sound().PlayMusic(music, 0.5f);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.0375f);
    Step(2);
    EXPECT_TRUE(Music().IsPlaying());
    // The clip had played 1 s before the stop, so carrying on would give 1.125 s here and not
    // 0.125 s.
    EXPECT_NEAR(Music().Time(), 2 * FrameSeconds, 1e-4f) << "from the beginning of the clip";
}

TEST_F(SoundTest, PlayAfterAPauseRestartsTheClipAndFadesInFromZero) {
    StartSound();
    PlayToFullVolume();
    Sound().PauseMusic(0.5f);
    // Seven frames reach 0 and the eighth pauses, so the ninth is one to spare.
    Step(9);
    ASSERT_TRUE(Music().IsPaused());
    ASSERT_EQ(Music().Volume(), Full);

    Sound().PlayMusic(music, 0.5f);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.0375f) << "the fade starts from 0, not from the restored volume";
    Step();
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_NEAR(Music().Time(), FrameSeconds, 1e-4f);
}

TEST_F(SoundTest, OverlappingFadesBothWriteUntilEachEnds) {
    StartSound();
    Sound().PlayMusic(music, 0.5f); // 0.0375 a step
    // With the step inside the call this makes four, hence 4 * 0.0375 = 0.15.
    Step(3);
    ASSERT_FLOAT_EQ(Music().Volume(), 0.15f);

    Sound().StopMusic(0.25f); // from 0.15 down to 0 in four steps, written after the fade-in's
    // In each frame the fade-in writes first and the stop's fade overwrites it: on the first frame
    // 0.1875 and then 0.075. What is read is therefore the falling fade alone.
    EXPECT_THAT(VolumesOver(3), Pointwise(::testing::FloatEq(), {0.1125f, 0.075f, 0.0375f, 0.0f}));
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(FadesRunning(), 2u);
    Step();
    EXPECT_FALSE(Music().IsPlaying()) << "the stop came at its own end";
    // In this frame the fade-in takes its eighth step and writes full volume. The other task only
    // stops the music and writes no volume, so that value stays.
    EXPECT_FLOAT_EQ(Music().Volume(), Full) << "the fade-in still wrote its last step";
    EXPECT_EQ(FadesRunning(), 1u);
    Step();
    EXPECT_EQ(FadesRunning(), 0u);
    EXPECT_FALSE(Music().IsPlaying());
}

TEST_F(SoundTest, MusicOffAtLevelStartPlaysNothingUntilTheNextPlayAfterSwitchingOn) {
    // The switch has to be stored before the service's first frame, which is when the source is
    // muted to match.
    prefs.SetInt(PlayerPrefsKeys::PPK_MUSIC, 0);
    StartSound();
    ASSERT_TRUE(Music().Mute());

    Sound().PlayMusic(music, 0.5f);
    EXPECT_EQ(Music().Clip(), nullptr) << "not even assigned";
    EXPECT_FALSE(Music().IsPlaying());
    // No fade has written to the source, so its volume is still what it was created with.
    EXPECT_EQ(Music().Volume(), 1.0f);
    EXPECT_EQ(FadesRunning(), 0u);

    Sound().ToggleMusic();
    EXPECT_FALSE(Music().Mute());
    // Switching on only lifts the mute. The refused request is not remembered, so nothing starts
    // however many frames pass.
    Step(3);
    EXPECT_EQ(Music().Clip(), nullptr);
    EXPECT_FALSE(Music().IsPlaying());

    Sound().PlayMusic(music, 0.5f);
    EXPECT_EQ(Music().Clip(), music);
    EXPECT_TRUE(Music().IsPlaying());
}

struct ToggleCase {
    const char* name;
    std::string_view key;
    bool music; // which switch: the music's or the sound effects'
    // Empty means the test stores nothing, and the first frame then creates the switch as on.
    std::optional<int32_t> stored;
    int32_t storedAfter;
    bool mutedAfter;
};

void PrintTo(const ToggleCase& c, std::ostream* os) {
    *os << c.name;
}

class ToggleTest : public SoundTest, public ::testing::WithParamInterface<ToggleCase> {
protected:
    void Toggle() { GetParam().music ? Sound().ToggleMusic() : Sound().ToggleSound(); }
    Engine::AudioSource& Switched() const { return GetParam().music ? Music() : Effects(); }
    Engine::AudioSource& Other() const { return GetParam().music ? Effects() : Music(); }
};

TEST_P(ToggleTest, FlipsTheStoredSwitchAndMutesItsSourceToMatch) {
    const ToggleCase& c = GetParam();
    if (c.stored) {
        prefs.SetInt(c.key, *c.stored);
    }
    StartSound();

    Toggle();
    // The fallback of -1 can't be mistaken for a stored 0 or 1, so a missing key fails the check.
    EXPECT_EQ(prefs.GetInt(c.key, -1), c.storedAfter);
    EXPECT_EQ(Switched().Mute(), c.mutedAfter);
    EXPECT_FALSE(Other().Mute());
    Toggle();
    // The second toggle gives the other of 0 and 1 and does not bring an odd value back: a stored
    // 2 becomes 0, then 1.
    EXPECT_EQ(prefs.GetInt(c.key, -1), c.storedAfter == 0 ? 1 : 0);
    EXPECT_EQ(Switched().Mute(), !c.mutedAfter);
    EXPECT_FALSE(Other().Mute());
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ToggleTest,
    ::testing::Values(ToggleCase{"SoundOnGoesOff", PlayerPrefsKeys::PPK_SOUND, false, std::nullopt, 0, true},
                      ToggleCase{"SoundOffGoesOn", PlayerPrefsKeys::PPK_SOUND, false, 0, 1, false},
                      ToggleCase{"SoundTwoCountsAsOn", PlayerPrefsKeys::PPK_SOUND, false, 2, 0, true},
                      ToggleCase{"MusicOnGoesOff", PlayerPrefsKeys::PPK_MUSIC, true, std::nullopt, 0, true},
                      ToggleCase{"MusicOffGoesOn", PlayerPrefsKeys::PPK_MUSIC, true, 0, 1, false},
                      ToggleCase{"MusicTwoCountsAsOn", PlayerPrefsKeys::PPK_MUSIC, true, 2, 0, true}),
    Engine::Testing::CaseName{});

TEST_F(SoundTest, TogglesNeverStartStopOrPauseTheMusic) {
    StartSound();
    PlayToFullVolume();
    const float playedFor = Music().Time();
    // Two rounds turn each switch off and on again, so the test ends unmuted having also run a
    // frame while muted. The position must still move on by both frames, 0.125 s.
    for (int i = 0; i < 2; ++i) {
        Sound().ToggleMusic();
        Sound().ToggleSound();
        Step();
    }
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Volume(), Full);
    EXPECT_EQ(FadesRunning(), 0u);
    EXPECT_NEAR(Music().Time(), playedFor + 2 * FrameSeconds, 1e-4f);

    // With a fade time of 0 the pause is complete when the call returns, with no frame needed and
    // no task left behind.
    Sound().PauseMusic(0.0f);
    ASSERT_TRUE(Music().IsPaused());
    for (int i = 0; i < 2; ++i) {
        Sound().ToggleMusic();
        Step();
    }
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_EQ(FadesRunning(), 0u);

    // This stops music that is already paused, giving the third state, neither playing nor paused,
    // that the toggles must leave alone.
    Sound().StopMusic(0.0f);
    ASSERT_FALSE(Music().IsPaused());
    Sound().ToggleMusic();
    Sound().ToggleMusic();
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_FALSE(Music().IsPaused());
}

TEST_F(SoundTest, SoundOffStillPlaysEveryEffectOnTheMutedSource) {
    prefs.SetInt(PlayerPrefsKeys::PPK_SOUND, 0);
    StartSound();
    ASSERT_TRUE(Effects().Mute());

    Sound().PlaySound(Sound().Button());
    // No frame passes between the two plays, so the first one is still sounding and both are
    // counted.
    Sound().PlaySound(Sound().Button());
    EXPECT_EQ(Effects().PlayingOneShots(), 2) << "one-shots overlap, unheard";
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(Music().PlayingOneShots(), 0);
}

struct FirstFrameCase {
    const char* name;
    // An empty value leaves the key unwritten, which is different from a stored 0.
    std::optional<int32_t> sound, music; // stored before the first frame
    int32_t soundAfter, musicAfter;      // stored after it
    bool soundMuted, musicMuted;
};

void PrintTo(const FirstFrameCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstFrameTest : public SoundTest, public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(FirstFrameTest, CreatesMissingSwitchesAndMutesTheSourcesToMatch) {
    const FirstFrameCase& c = GetParam();
    if (c.sound) {
        prefs.SetInt(PlayerPrefsKeys::PPK_SOUND, *c.sound);
    }
    if (c.music) {
        prefs.SetInt(PlayerPrefsKeys::PPK_MUSIC, *c.music);
    }
    CreateSound();
    // Creating the service writes no key and mutes nothing; both wait for the first frame, so a
    // key is present only if the case stored it.
    EXPECT_EQ(prefs.HasKey(PlayerPrefsKeys::PPK_SOUND), c.sound.has_value()) << "not before the first frame";
    EXPECT_EQ(prefs.HasKey(PlayerPrefsKeys::PPK_MUSIC), c.music.has_value());
    EXPECT_FALSE(Effects().Mute());
    EXPECT_FALSE(Music().Mute());

    Step();
    EXPECT_EQ(prefs.GetInt(PlayerPrefsKeys::PPK_SOUND, -1), c.soundAfter);
    EXPECT_EQ(prefs.GetInt(PlayerPrefsKeys::PPK_MUSIC, -1), c.musicAfter);
    EXPECT_EQ(Effects().Mute(), c.soundMuted);
    EXPECT_EQ(Music().Mute(), c.musicMuted);
}

// Only 0 mutes. The last case keeps 2 and -3 as they are, without turning them into 1, and both
// count as on.
INSTANTIATE_TEST_SUITE_P(FirstFrame, FirstFrameTest,
                         ::testing::Values(FirstFrameCase{"FreshInstall", {}, {}, 1, 1, false, false},
                                           FirstFrameCase{"SoundOff", 0, {}, 0, 1, true, false},
                                           FirstFrameCase{"MusicOff", {}, 0, 1, 0, false, true},
                                           FirstFrameCase{"BothOff", 0, 0, 0, 0, true, true},
                                           FirstFrameCase{"NonZeroIsKeptAndOn", 2, -3, 2, -3, false, false}),
                         Engine::Testing::CaseName{});

} // namespace
} // namespace Velmora::Testing
