/*
 * Drives a Mixer directly, without a device or a clock, and checks the samples it renders and the
 * state it reports. Start takes a clip, an owner number, two gain factors and the loop flag and
 * returns an id. Status, Stop and SetPaused go by that id, while volume and voice counts go by
 * owner. Rendering or advancing is what moves voices on, so the number of frames asked for decides
 * where each one stands or whether it has ended.
 */
#include "engine/audio/Mixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Engine {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::Pointwise;

std::shared_ptr<const AudioClip> Clip(std::vector<float> samples, int channels = 1) {
    return std::make_shared<const AudioClip>("clip", std::move(samples), channels);
}

std::shared_ptr<const AudioClip> Steady(int64_t frames, float level) {
    return Clip(std::vector<float>(static_cast<size_t>(frames), level));
}

std::vector<float> Render(Mixer& mixer, int64_t frames) {
    std::vector<float> out(static_cast<size_t>(frames * Mixer::OutputChannels));
    mixer.Render(out.data(), frames);
    return out;
}

// Every other sample: one channel of interleaved stereo.
std::vector<float> Left(const std::vector<float>& stereo) {
    std::vector<float> left;
    for (size_t i = 0; i < stereo.size(); i += 2) {
        left.push_back(stereo[i]);
    }
    return left;
}

TEST(MixerTest, VoicesAddUpAtTheirGainsAndTheSumIsClipped) {
    Mixer mixer;
    mixer.Start({Steady(4, 0.25f), 1, 1.0f, 1.0f, false});
    // Stereo keeps its sides; mono goes to both.
    mixer.Start({Clip({0.5f, -0.5f, 0.5f, -0.5f}, 2), 2, 0.5f, 1.0f, false});
    // Left is 0.25 + 0.5 * 0.5 = 0.5 and right is 0.25 - 0.5 * 0.5 = 0.
    EXPECT_THAT(Render(mixer, 2), ElementsAre(0.5f, 0.0f, 0.5f, 0.0f));

    Mixer loud;
    loud.Start({Steady(2, 0.75f), 1, 1.0f, 1.0f, false});
    loud.Start({Steady(2, -0.5f), 1, 1.0f, 2.0f, false});
    loud.Start({Steady(2, -0.5f), 2, 1.0f, 2.0f, false});
    // 0.75 - 1 - 1 = -1.25, held to -1.
    EXPECT_THAT(Render(loud, 2), Each(-1.0f));
}

TEST(MixerTest, ALoopWrapsRoundAOneShotEndsWithItsClip) {
    Mixer mixer;
    const VoiceId looping = mixer.Start({Clip({0.125f, 0.25f, 0.375f}), 1, 1.0f, 1.0f, true});
    EXPECT_THAT(Left(Render(mixer, 7)),
                Pointwise(FloatEq(), {0.125f, 0.25f, 0.375f, 0.125f, 0.25f, 0.375f, 0.125f}));
    // 7 frames of a 3-frame clip are two rounds and one frame.
    EXPECT_EQ(mixer.Status(looping).position, 1);

    const VoiceId once = mixer.Start({Clip({0.125f, 0.25f, 0.375f}), 2, 1.0f, 1.0f, false});
    mixer.Stop(looping);
    EXPECT_THAT(Left(Render(mixer, 5)), Pointwise(FloatEq(), {0.125f, 0.25f, 0.375f, 0.0f, 0.0f}));
    EXPECT_FALSE(mixer.Status(once).sounding);
}

TEST(MixerTest, AdvancingMovesVoicesAsRenderingWould) {
    Mixer rendered;
    Mixer advanced;
    std::vector<VoiceId> ids; // fresh mixers hand out the same ids
    for (Mixer* mixer : {&rendered, &advanced}) {
        ids = {mixer->Start({Steady(100, 0.1f), 1, 1.0f, 1.0f, true}),
               mixer->Start({Steady(150, 0.1f), 1, 1.0f, 1.0f, false}),
               mixer->Start({Steady(120, 0.1f), 1, 1.0f, 1.0f, false})};
    }
    // 130 frames take the 100-frame loop to 30, leave the 150-frame clip at 130 and end the
    // 120-frame one.
    Render(rendered, 130);
    advanced.Advance(130);
    for (const VoiceId id : ids) {
        EXPECT_EQ(rendered.Status(id).sounding, advanced.Status(id).sounding);
        EXPECT_EQ(rendered.Status(id).position, advanced.Status(id).position);
    }
    EXPECT_EQ(advanced.Status(ids[0]).position, 30);
    EXPECT_EQ(advanced.Status(ids[1]).position, 130);
    EXPECT_FALSE(advanced.Status(ids[2]).sounding);
}

TEST(MixerTest, VolumeChangesGlideOverOneBlockUnpausingRisesFromSilence) {
    Mixer mixer;
    const VoiceId voice = mixer.Start({Steady(100, 0.5f), 7, 1.0f, 1.0f, false});
    mixer.SetOwnerVolume(7, 0.0f);
    // The glide starts at the old gain and falls by a quarter of it with each frame of this
    // 4-frame block. The new gain is reached at the first frame of the next block.
    EXPECT_THAT(Left(Render(mixer, 4)), Pointwise(FloatEq(), {0.5f, 0.375f, 0.25f, 0.125f}));
    EXPECT_THAT(Render(mixer, 4), Each(0.0f));

    mixer.SetOwnerVolume(7, 1.0f);
    mixer.SetPaused(voice, true);
    const int64_t held = mixer.Status(voice).position;
    EXPECT_THAT(Render(mixer, 4), Each(0.0f));
    EXPECT_EQ(mixer.Status(voice).position, held);
    mixer.SetPaused(voice, false);
    EXPECT_THAT(Left(Render(mixer, 4)), Pointwise(FloatEq(), {0.0f, 0.125f, 0.25f, 0.375f}));
}

TEST(MixerTest, AnOldIdNoLongerReachesTheSlotsNextVoice) {
    Mixer mixer;
    const VoiceId first = mixer.Start({Steady(2, 0.5f), 1, 1.0f, 1.0f, false});
    // Two frames play the clip out, which frees its slot for the next Start. An id must therefore
    // tell more than the slot. The ASSERT makes sure that the slot really is shared, or the rest
    // would prove nothing.
    Render(mixer, 2);
    const VoiceId second = mixer.Start({Steady(10, 0.5f), 1, 1.0f, 1.0f, false});
    ASSERT_EQ(first.slot, second.slot);
    EXPECT_FALSE(mixer.Status(first).sounding);
    mixer.Stop(first);
    mixer.SetPaused(first, true);
    EXPECT_TRUE(mixer.Status(second).sounding);
    EXPECT_FALSE(mixer.Status(second).paused);
}

TEST(MixerTest, AFullMixerTakesTheOldestOneShotNeverALoop) {
    Mixer mixer;
    const VoiceId music = mixer.Start({Steady(1000, 0.0f), 1, 1.0f, 1.0f, true});
    std::vector<VoiceId> effects;
    for (int i = 1; i < Mixer::VoiceCount; ++i) {
        effects.push_back(mixer.Start({Steady(1000, 0.0f), 2, 1.0f, 1.0f, false}));
    }
    // The loop and VoiceCount - 1 one-shots fill every slot. The newcomer takes the place of the
    // first one-shot, though the loop is older, so owner 2 keeps the same count of voices.
    const VoiceId newest = mixer.Start({Steady(1000, 0.0f), 2, 1.0f, 1.0f, false});
    EXPECT_TRUE(newest.Valid());
    EXPECT_FALSE(mixer.Status(effects.front()).sounding);
    EXPECT_TRUE(mixer.Status(effects[1]).sounding);
    EXPECT_TRUE(mixer.Status(music).sounding);
    EXPECT_EQ(mixer.SoundingVoices(2), Mixer::VoiceCount - 1);

    Mixer loops;
    for (int i = 0; i < Mixer::VoiceCount; ++i) {
        loops.Start({Steady(1000, 0.0f), 1, 1.0f, 1.0f, true});
    }
    // With loops in every slot there is nothing to take, and Start returns an invalid id.
    EXPECT_FALSE(loops.Start({Steady(1000, 0.0f), 1, 1.0f, 1.0f, false}).Valid());
}

TEST(MixerTest, AClipWithoutSamplesLoopsForEverOrIsOverAtOnce) {
    Mixer mixer;
    const auto silent = std::make_shared<const AudioClip>("named only");
    const VoiceId looping = mixer.Start({silent, 1, 1.0f, 1.0f, true});
    const VoiceId once = mixer.Start({silent, 1, 1.0f, 1.0f, false});
    // Even a clip without samples counts as sounding until the first render, which is what ends
    // it; the loop stays at position 0.
    EXPECT_TRUE(mixer.Status(once).sounding);
    EXPECT_THAT(Render(mixer, 8), Each(0.0f));
    EXPECT_TRUE(mixer.Status(looping).sounding);
    EXPECT_EQ(mixer.Status(looping).position, 0);
    EXPECT_FALSE(mixer.Status(once).sounding);
}

} // namespace
} // namespace Engine
