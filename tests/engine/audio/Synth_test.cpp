/*
 * Renders short sounds and checks them by measures such as length, end samples, peak and RMS level
 * rather than against stored recordings. Tones and noise are rendered from plain descriptions into
 * a Buffer; the filters, fades and mixing then change such a buffer in place. Loop gathers buffers
 * at beat positions in a fixed length of samples. Times are turned into sample counts through
 * Frames, both for expected lengths and for the places looked at.
 */
#include "engine/audio/Synth.h"

#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace Engine::Synth {
namespace {

using ::testing::Each;

struct ToneCase {
    std::string name;
    Wave wave;
};

class SynthToneTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(SynthToneTest, ANoteStartsAndEndsAtExactlyZeroAndLastsGatePlusRelease) {
    const Envelope envelope{0.01f, 0.05f, 1.0f, 0.03f};
    const Buffer note = Render(Tone{GetParam().wave, 440.0f, 660.0f, 0.2f, 0.5f, envelope});
    // The gate of 0.2 s and the release of 0.03 s are rounded to frames separately and then added;
    // rounding their sum could differ by a frame.
    ASSERT_EQ(static_cast<int64_t>(note.size()), Frames(0.2) + Frames(0.03));
    // Exact zeros at both ends keep a note from clicking when it starts or stops.
    EXPECT_EQ(note.front(), 0.0f);
    EXPECT_EQ(note.back(), 0.0f);
    EXPECT_GT(Peak(note), 0.4f);
    EXPECT_LE(Peak(note), 0.5f * 1.1f); // a little overshoot of the smoothed edges at most
}

INSTANTIATE_TEST_SUITE_P(Waves, SynthToneTest,
                         ::testing::Values(ToneCase{"Sine", Wave::Sine}, ToneCase{"Triangle", Wave::Triangle},
                                           ToneCase{"Square", Wave::Square}, ToneCase{"Saw", Wave::Saw}),
                         Testing::CaseName());

TEST(SynthTest, NoiseStartsAndEndsAtZeroAndRepeatsForItsSeed) {
    const Noise noise{0.1f, 0.5f, {0.002f, 0.05f, 0.3f, 0.05f}, 4000.0f, 3};
    const Buffer burst = Render(noise);
    EXPECT_EQ(burst.front(), 0.0f);
    EXPECT_EQ(burst.back(), 0.0f);
    EXPECT_GT(Peak(burst), 0.2f);
    // Equal seeds must give equal samples, one by one, so a sound is the same whenever it is
    // rendered.
    EXPECT_EQ(Render(noise), burst);
    Noise other = noise;
    other.seed = 4;
    EXPECT_NE(Render(other), burst);
}

Buffer SineAt(float hz) {
    Buffer wave(static_cast<size_t>(Frames(0.5)));
    for (size_t i = 0; i < wave.size(); ++i) {
        wave[i] = std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / SampleRate);
    }
    return wave;
}

// How much of a sine at hz the filter lets through.
template <class Filter>
float Passed(float hz, Filter filter) {
    // The ratio of the levels after and before cancels the sine's own RMS, so 1 means untouched
    // and 0 means silenced.
    Buffer wave = SineAt(hz);
    const float before = Rms(wave);
    filter(wave);
    return Rms(wave) / before;
}

TEST(SynthTest, FiltersPassTheirSideOfTheCutoffAndDampTheOther) {
    const auto lowPass = [](Buffer& b) {
        LowPass(b, 1000.0f);
    };
    const auto highPass = [](Buffer& b) {
        HighPass(b, 1000.0f);
    };
    EXPECT_GT(Passed(100.0f, lowPass), 0.95f);
    EXPECT_LT(Passed(12000.0f, lowPass), 0.15f);
    EXPECT_LT(Passed(100.0f, highPass), 0.15f);
    EXPECT_GT(Passed(12000.0f, highPass), 0.9f);

    // A gliding cutoff: open at the start, closed at the end.
    Buffer wave = SineAt(5000.0f);
    LowPass(wave, 20000.0f, 100.0f);
    // A tenth of the half second is 0.05 s. A full sine has an RMS of about 0.707, so above 0.6 is
    // nearly unfiltered.
    const size_t tenth = wave.size() / 10;
    EXPECT_GT(Rms(Buffer(wave.begin(), wave.begin() + tenth)), 0.6f);
    EXPECT_LT(Rms(Buffer(wave.end() - tenth, wave.end())), 0.05f);
}

TEST(SynthTest, MixingAddsAtAnOffsetAndLengthensTheTarget) {
    Buffer target{1.0f, 1.0f};
    // The source is halved and starts at index 1: 1 + 0.5, then 1 and 1.5 in the two samples added
    // past the old end.
    MixInto(target, {1.0f, 2.0f, 3.0f}, 1, 0.5f);
    EXPECT_EQ(target, (Buffer{1.0f, 1.5f, 1.0f, 1.5f}));
}

TEST(SynthTest, FadedEndsStartAndEndAtZeroAndLeaveTheMiddle) {
    Buffer steady(1000, 0.5f);
    FadeEnds(steady, 100.0f / SampleRate);
    EXPECT_EQ(steady.front(), 0.0f);
    EXPECT_EQ(steady.back(), 0.0f);
    // The fade is 100 frames long and linear, so frame 50 has half of the level 0.5.
    EXPECT_FLOAT_EQ(steady[50], 0.25f);
    EXPECT_THAT(Buffer(steady.begin() + 100, steady.end() - 100), Each(0.5f));
}

TEST(SynthTest, ALoopIsWholeBarsAndWrapsWhatRingsPastItsEnd) {
    Loop loop(120.0f, 4, 2); // eight beats of half a second
    ASSERT_EQ(static_cast<int64_t>(loop.Samples().size()), Frames(4.0));
    EXPECT_EQ(loop.Beats(), 8);

    // One second of sound from the last half beat: a quarter second before the end, the
    // rest from the start.
    const Buffer ringing(static_cast<size_t>(Frames(1.0)), 0.5f);
    // Beat 7.5 lies at 3.75 s. The level is 0.5 * 2 = 1, and the 0.75 s that do not fit fill the
    // loop from 0 to 0.75 s.
    loop.Add(ringing, 7.5, 2.0f);
    const Buffer& samples = loop.Samples();
    const auto at = [&](double seconds) {
        return samples[static_cast<size_t>(Frames(seconds))];
    };
    EXPECT_FLOAT_EQ(at(3.9), 1.0f);
    EXPECT_FLOAT_EQ(at(0.0), 1.0f);
    EXPECT_FLOAT_EQ(at(0.7), 1.0f);
    EXPECT_FLOAT_EQ(at(0.8), 0.0f);
    EXPECT_FLOAT_EQ(at(3.7), 0.0f);
}

} // namespace
} // namespace Engine::Synth
