#include "engine/audio/AudioClip.h"

#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

// Half a step of the 16-bit scale: the most a kept sample may differ from the float one.
constexpr float HalfStep = 0.5f / AudioClip::PcmScale;

float LargestDifference(const std::vector<float>& made, const AudioClip& clip) {
    float largest = 0.0f;
    for (size_t i = 0; i < made.size(); ++i) {
        largest = std::max(largest, std::abs(made[i] - AudioClip::FromPcm(clip.Samples()[i])));
    }
    return largest;
}

TEST(AudioClipTest, KeepsSynthesisedSoundWithinHalfAStepOfItsFloatSamples) {
    // A gliding square with vibrato and a filtered noise burst: every kind of waveform the
    // game's sounds and music are made of, at levels from silence to near full scale.
    Synth::Buffer sound = Synth::Render(Synth::Tone{
        Synth::Wave::Square, 110.0f, 1760.0f, 0.3f, 0.6f, {0.01f, 0.1f, 0.4f, 0.05f}, 5.0f, 0.02f});
    Synth::MixInto(sound, Synth::Render(Synth::Noise{0.2f, 0.2f, {}, 4000.0f, 7}), 100);
    Synth::LowPass(sound, 3000.0f);
    ASSERT_GT(Synth::Peak(sound), 0.5f);
    ASSERT_LT(Synth::Peak(sound), 1.0f);

    const AudioClip clip("sound", sound);
    ASSERT_EQ(clip.Samples().size(), sound.size());
    EXPECT_LE(LargestDifference(sound, clip), HalfStep);
    // Not louder or softer on average either: the rounding has no bias.
    std::vector<float> kept(sound.size());
    std::transform(clip.Samples().begin(), clip.Samples().end(), kept.begin(), AudioClip::FromPcm);
    EXPECT_NEAR(Synth::Rms(kept), Synth::Rms(sound), 1e-6f);
}

TEST(AudioClipTest, ClipsBeyondFullScaleAndKeepsStereoFrames) {
    const std::vector<float> samples{-2.0f, -1.0f, -0.5f, 0.0f, 0.25f, 1.0f, 3.0f, 1e-6f};
    const AudioClip clip("edges", samples, 2);
    EXPECT_EQ(clip.FrameCount(), 4);
    const std::vector<int16_t> expected{-32768, -32768, -16384, 0, 8192, 32767, 32767, 0};
    EXPECT_EQ(clip.Samples(), expected);
}

} // namespace
} // namespace Engine
