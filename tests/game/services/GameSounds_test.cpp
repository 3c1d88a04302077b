/*
 * Renders the game's synthesised effects and music and checks the samples themselves, with no
 * recorded reference to compare against. In the parameterised suites a row names a render function
 * and what its clip must satisfy; the test calls it, turns the clip into floats with Decoded and
 * measures peak, ends, pitch or loop seam. The last two tests look at the sets instead: which
 * names the effect and music collections hold, and what is returned when music is stopped or
 * replaced by silence.
 */
#include "game/services/GameSounds.h"

#include "engine/audio/Synth.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Velmora {
namespace {

using Engine::Synth::Buffer;
using Engine::Synth::Frames;
using Engine::Synth::Peak;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::Pair;

// A clip's 16-bit samples as floats, for the synthesis's own measures.
Buffer Decoded(const Engine::AudioClip& clip) {
    // Sized up front because the transform writes through begin() and does not grow the buffer.
    Buffer samples(clip.Samples().size());
    std::transform(clip.Samples().begin(), clip.Samples().end(), samples.begin(), Engine::AudioClip::FromPcm);
    return samples;
}

// The loudest sample among count at either end of a clip.
float LoudestAtEnds(const Buffer& samples, size_t count) {
    // Needs at least count samples. With 1000 samples and a count of 8 it looks at indices 0 to 7
    // and 999 down to 992.
    float loudest = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        loudest = std::max({loudest, std::abs(samples[i]), std::abs(samples[samples.size() - 1 - i])});
    }
    return loudest;
}

// A rough pitch: sign changes per second, halved.
float CrossingHz(Buffer::const_iterator begin, Buffer::const_iterator end) {
    int crossings = 0;
    // Stops one short of the end, since each step also reads the following sample.
    for (auto it = begin; it + 1 < end; ++it) {
        // Zero counts as positive, so a stretch of silence adds no crossings of its own.
        crossings += (*it < 0.0f) != (*(it + 1) < 0.0f) ? 1 : 0;
    }
    // A plain wave changes sign twice a cycle: 100 changes within a tenth of a second are 1000 a
    // second, so 500 Hz. The range must not be empty, as its length is the divisor.
    return static_cast<float>(crossings) * Engine::Synth::SampleRate * 0.5f / static_cast<float>(end - begin);
}

struct EffectCase {
    std::string name;
    AudioClipRef (*render)();
    double minSeconds;
    double maxSeconds;
};

class GameSoundsEffectTest : public ::testing::TestWithParam<EffectCase> {};

TEST_P(GameSoundsEffectTest, IsAShortMonoClipWithinFullScaleThatStartsAndEndsInSilence) {
    const EffectCase& effect = GetParam();
    const AudioClipRef clip = effect.render();
    EXPECT_EQ(clip->Name(), effect.name);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_GE(clip->Length(), effect.minSeconds);
    EXPECT_LE(clip->Length(), effect.maxSeconds);
    const Buffer samples = Decoded(*clip);
    // The lower bound catches a clip that rendered as silence or nearly so, which the other limits
    // would let through.
    EXPECT_GT(Peak(samples), 0.3f);
    EXPECT_LE(Peak(samples), 1.0f);
    // No click going into the sound or out of it.
    EXPECT_LT(LoudestAtEnds(samples, 8), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, GameSoundsEffectTest,
    ::testing::Values(EffectCase{"button", GameSounds::RenderButton, 0.02, 0.1},
                      EffectCase{"player_scale_up", GameSounds::RenderPlayerScaleUp, 0.1, 0.3},
                      EffectCase{"player_scale_down", GameSounds::RenderPlayerScaleDown, 0.1, 0.3},
                      EffectCase{"player_changed_color", GameSounds::RenderPlayerChangedColor, 0.15, 0.5},
                      EffectCase{"player_smashed_wall", GameSounds::RenderPlayerSmashedWall, 0.15, 0.5},
                      EffectCase{"player_died", GameSounds::RenderPlayerDied, 0.3, 0.8},
                      EffectCase{"level_completed", GameSounds::RenderLevelCompleted, 0.6, 1.5},
                      EffectCase{"level_failed", GameSounds::RenderLevelFailed, 0.6, 1.5}),
    Engine::Testing::CaseName());

struct MelodyCase {
    std::string name;
    AudioClipRef (*render)();
    bool rising;
};

class GameSoundsMelodyTest : public ::testing::TestWithParam<MelodyCase> {};

TEST_P(GameSoundsMelodyTest, GoesTheWayItSays) {
    const AudioClipRef clip = GetParam().render();
    const Buffer samples = Decoded(*clip);
    // Three tenths of the clip, multiplied before dividing so that the whole-number division loses
    // less. Of 1000 samples the first and last 300 are compared and the middle 400 ignored.
    const auto third = static_cast<std::ptrdiff_t>(samples.size() * 3 / 10);
    const float start = CrossingHz(samples.begin(), samples.begin() + third);
    const float end = CrossingHz(samples.end() - third, samples.end());
    // The factor keeps a near-level melody from passing either way: a rising one that starts at
    // 400 Hz must end above 480, and a falling one that ends at 400 must start above 480.
    if (GetParam().rising) {
        EXPECT_GT(end, start * 1.2f);
    } else {
        EXPECT_LT(end * 1.2f, start);
    }
}

INSTANTIATE_TEST_SUITE_P(Melodies, GameSoundsMelodyTest,
                         ::testing::Values(MelodyCase{"grow", GameSounds::RenderPlayerScaleUp, true},
                                           MelodyCase{"shrink", GameSounds::RenderPlayerScaleDown, false},
                                           MelodyCase{"completed", GameSounds::RenderLevelCompleted, true},
                                           MelodyCase{"failed", GameSounds::RenderLevelFailed, false}),
                         Engine::Testing::CaseName());

struct MusicCase {
    std::string name;
    AudioClipRef (*render)();
    GameSounds::MusicTempo tempo;
};

class GameSoundsMusicTest : public ::testing::TestWithParam<MusicCase> {};

TEST_P(GameSoundsMusicTest, LoopsWholeBarsAtARelaxedTempoWithoutASeam) {
    const MusicCase& music = GetParam();
    const AudioClipRef clip = music.render();
    EXPECT_EQ(clip->Name(), music.name);
    EXPECT_GE(music.tempo.beatsPerMinute, 90.0f);
    EXPECT_LE(music.tempo.beatsPerMinute, 120.0f);
    // Holds beats, not bars: 8 bars of 4 beats give 32, which at 120 beats a minute last 16
    // seconds. The frame count below must match exactly, or the loop would drift from the beat.
    const double bars = static_cast<double>(music.tempo.bars * music.tempo.beatsPerBar);
    EXPECT_EQ(clip->FrameCount(), Frames(bars * 60.0 / static_cast<double>(music.tempo.beatsPerMinute)));

    const Buffer samples = Decoded(*clip);
    EXPECT_GT(Peak(samples), 0.2f);
    EXPECT_LE(Peak(samples), 1.0f);
    // Across the loop point the wave steps no further than it does just before and after.
    const size_t around = static_cast<size_t>(Frames(0.01));
    float steepest = 0.0f;
    for (size_t i = 0; i + 1 < around; ++i) {
        steepest = std::max({steepest, std::abs(samples[i + 1] - samples[i]),
                             std::abs(samples[samples.size() - 1 - i] - samples[samples.size() - 2 - i])});
    }
    // When the clip repeats, its first sample follows its last. The step between them has a fixed
    // cap and one relative to the wave: with a steepest step of 0.005 the seam may be 0.01, with
    // 0.05 the fixed cap decides.
    const float seam = std::abs(samples.front() - samples.back());
    EXPECT_LT(seam, 0.02f);
    EXPECT_LE(seam, 2.0f * steepest);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, GameSoundsMusicTest,
    ::testing::Values(MusicCase{"music_calm", GameSounds::RenderMusicCalm, GameSounds::CalmTempo},
                      MusicCase{"music_drive", GameSounds::RenderMusicDrive, GameSounds::DriveTempo}),
    Engine::Testing::CaseName());

TEST(GameSoundsTest, TheSoundServiceGetsEveryEffectAndTheLevelsEveryTrack) {
    const SoundManager::Clips clips = GameSounds::RenderSoundClips();
    std::vector<std::string> names;
    for (const AudioClipRef* clip :
         {&clips.button, &clips.playerScaleUp, &clips.playerScaleDown, &clips.playerChangedColor,
          &clips.playerSmashedWall, &clips.playerDied, &clips.levelCompleted, &clips.levelFailed}) {
        // Stops the test at a missing clip, because the next line reads through the reference.
        ASSERT_NE(*clip, nullptr);
        names.push_back((*clip)->Name());
    }
    EXPECT_THAT(names, ElementsAre("button", "player_scale_up", "player_scale_down", "player_changed_color",
                                   "player_smashed_wall", "player_died", "level_completed", "level_failed"));
    EXPECT_THAT(GameSounds::RenderMusicClips(), ElementsAre(Pair("music_calm", _), Pair("music_drive", _)));
}

TEST(GameSoundsTest, MusicAskedToStopIsLeftUnmadeAndSilentMusicKeepsTheNames) {
    const GameSounds::SynthesisStop stop;
    // Requested before rendering starts, so the empty result does not depend on timing.
    stop.Request();
    EXPECT_TRUE(GameSounds::RenderMusicClips(stop).empty());

    const GameSounds::MusicClips silent = GameSounds::SilentMusicClips();
    EXPECT_THAT(silent, ElementsAre(Pair("music_calm", _), Pair("music_drive", _)));
    for (const auto& [name, clip] : silent) {
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->FrameCount(), 0);
    }
}

} // namespace
} // namespace Velmora
