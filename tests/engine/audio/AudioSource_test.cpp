/*
 * Checks how an audio source's commands turn into sound on a device, in three settings. On the
 * silent device the position follows the runtime's real time, so tests step frames and compare
 * seconds. On the listening device voices move on when a test asks for a block, and the sample
 * levels show which of them play and at what gain. With no device installed, commands leave the
 * source stopped. Both device fixtures install theirs in SetUp and hold the scope for as long as
 * the test runs.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
namespace {

using ClipRef = AudioSource::ClipRef;
using ::testing::Each;
using ::testing::FloatNear;

// A clip holding one level for its whole length, so that what is heard shows the gains.
ClipRef Steady(double seconds, float level = 0.5f) {
    // Synth::Frames turns the seconds into sample frames, so the clip's length follows the audio
    // rate. Each call makes a new clip object, which matters to SetClip.
    return std::make_shared<const AudioClip>(
        "steady", std::vector<float>(static_cast<std::size_t>(Synth::Frames(seconds)), level));
}

// Positions are whole sample frames, a frame of the game is 735 of them.
constexpr float Close = 1e-4f;

// Sources on the silent device, in a game already running (one frame has begun), so that a
// clip started now is one frame's time in at the next frame.
class AudioSourceTest : public Testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        installed.emplace(Audio::Use(device));
        Step();
    }

    AudioSource& NewSource(const ClipRef& clip = Steady(1.0), bool loop = false) {
        auto& source = runtime.CreateObject("Speaker").AddComponent<AudioSource>();
        source.SetClip(clip);
        source.SetLoop(loop);
        return source;
    }

    SilentAudioDevice device{runtime.GetClock()};
    // Declared after the device so that it is destroyed first: the device is still alive when the
    // scope ends.
    std::optional<BackendSlot<AudioDevice>::Scope> installed;
};

TEST_F(AudioSourceTest, PlayStartsFromTheBeginningAndTheClipRunsOnRealTime) {
    AudioSource& source = NewSource();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.IsPaused());
    EXPECT_EQ(source.Time(), 0.0f);

    Step();
    EXPECT_NEAR(source.Time(), FrameSeconds, Close);
    // The game's time standing still does not hold the sound.
    runtime.GetClock().SetTimeScale(0.0f);
    // With the step above this makes 12 frames of 1/60 s, or 0.2 s of sound, 11 of them at a time
    // scale of zero.
    Step(11);
    EXPECT_NEAR(source.Time(), 0.2f, Close);

    source.Play();
    EXPECT_EQ(source.Time(), 0.0f);
    Step(6);
    EXPECT_NEAR(source.Time(), 0.1f, Close);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseCarriesOn) {
    AudioSource& source = NewSource();
    source.Play();
    Step(30);
    source.Pause();
    EXPECT_TRUE(source.IsPaused());
    EXPECT_FALSE(source.IsPlaying());
    // A whole clip length goes by, so a pause that let the position run would show; it stays at 30
    // frames, 0.5 s.
    Step(60);
    EXPECT_NEAR(source.Time(), 0.5f, Close);

    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    Step(15);
    EXPECT_NEAR(source.Time(), 0.75f, Close);

    // Play on a paused source starts over.
    source.Pause();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, StopEndsTheMainClipAndResetsItsPosition) {
    AudioSource& source = NewSource();
    source.Play();
    Step(30);
    source.Pause();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.IsPaused());
    EXPECT_EQ(source.Time(), 0.0f);

    // Nothing is left to carry on or to pause.
    source.UnPause();
    EXPECT_FALSE(source.IsPlaying());
    source.Pause();
    EXPECT_FALSE(source.IsPaused());
}

TEST_F(AudioSourceTest, AOnceClipStopsAtItsEndALoopWrapsRound) {
    AudioSource& once = NewSource(Steady(1.0), false);
    AudioSource& looping = NewSource(Steady(1.0), true);
    AudioSource& loopedLater = NewSource(Steady(1.0), false);
    for (AudioSource* source : {&once, &looping, &loopedLater}) {
        source->Play();
    }
    Step(30);
    loopedLater.SetLoop(true);
    // 90 frames are 1.5 s: the once clip ended at 1 s and reads zero, and the loops are 0.5 s into
    // their second round. Setting the loop on a clip already playing takes effect, as loopedLater
    // shows.
    Step(60);

    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(once.Time(), 0.0f);
    for (AudioSource* source : {&looping, &loopedLater}) {
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_NEAR(source->Time(), 0.5f, Close);
    }
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStopping) {
    AudioSource& source = NewSource();
    source.SetMute(true);
    source.Play();
    Step(30);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5f, Close);
    source.SetMute(false);
    Step(15);
    EXPECT_NEAR(source.Time(), 0.75f, Close);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndRunOutOnTheirOwn) {
    AudioSource& source = NewSource(Steady(1.0), true);
    const ClipRef blip = Steady(0.25);
    source.PlayOneShot(blip);
    // The blip lasts 15 frames. The second starts 6 frames after the first, so the first ends
    // after 9 more and the second 6 after that.
    Step(6);
    source.PlayOneShot(blip);
    EXPECT_EQ(source.PlayingOneShots(), 2);
    // One-shots are not the main clip: it is not playing, and its commands leave them be.
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.Pause();
    source.Stop();
    EXPECT_EQ(source.PlayingOneShots(), 2);

    Step(9); // the first one is 0.25 s in: over
    EXPECT_EQ(source.PlayingOneShots(), 1);
    Step(6);
    EXPECT_EQ(source.PlayingOneShots(), 0);
}

TEST_F(AudioSourceTest, ADisabledSourceStartsNothingAndDisablingCutsWhatPlays) {
    AudioSource& source = NewSource(Steady(1.0), true);
    source.Play();
    source.PlayOneShot(Steady(1.0));
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlayingOneShots(), 0);

    source.Play();
    source.PlayOneShot(Steady(1.0));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlayingOneShots(), 0);

    // Enabling again does not bring back what was cut; it takes a new Play. An inactive object
    // blocks Play just as a disabled component does.
    source.SetEnabled(true);
    EXPECT_FALSE(source.IsPlaying());
    source.Object().SetActive(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.Object().SetActive(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AnotherClipStopsTheMainClipTheSameOneDoesNot) {
    const ClipRef clip = Steady(1.0);
    AudioSource& source = NewSource(clip);
    source.Play();
    source.SetClip(clip);
    EXPECT_TRUE(source.IsPlaying());
    // The same name and samples, yet another object: clips are told apart by identity, not by
    // content.
    source.SetClip(Steady(1.0));
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, CopiesTakeTheSettingsNotWhatPlays) {
    AudioSource& source = NewSource(Steady(1.0), true);
    source.SetVolume(0.3f);
    source.SetMute(true);
    source.Play();
    source.PlayOneShot(Steady(1.0));

    const auto* copy = runtime.Instantiate(source.Object()).GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Clip(), source.Clip());
    EXPECT_TRUE(copy->Loop());
    EXPECT_EQ(copy->Volume(), 0.3f);
    EXPECT_TRUE(copy->Mute());
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_EQ(copy->PlayingOneShots(), 0);
    EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioSourceWithoutDeviceTest, NothingPlays) {
    Runtime runtime;
    runtime.Step(1.0f / 60.0f);
    auto& source = runtime.CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(Steady(1.0));
    source.Play();
    source.PlayOneShot(Steady(1.0));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlayingOneShots(), 0);
    EXPECT_EQ(source.Time(), 0.0f);
}

// Mixes on demand, as a sound card's callback would, so that a test hears what is played.
class ListeningDevice final : public AudioDevice {
public:
    std::string_view Name() const override { return "listening"; }
    // The next frames of output, interleaved stereo.
    std::vector<float> Listen(int64_t frames = 64) {
        // One float for each channel of each frame. Rendering also moves the voices on, so each
        // call hears the block after the last one.
        std::vector<float> out(static_cast<size_t>(frames * Mixer::OutputChannels));
        Voices().Render(out.data(), frames);
        return out;
    }
};

// No frame is stepped in these tests; time passes for the voices just by listening. The source
// exists before the device is installed, and Play, called later, reaches the device all the same.
class AudioSourceHeardTest : public Testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        installed.emplace(Audio::Use(device));
    }

    GameObject& speaker = runtime.CreateObject("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
    ListeningDevice device;
    std::optional<BackendSlot<AudioDevice>::Scope> installed;
};

TEST_F(AudioSourceHeardTest, VolumeAndMuteReachEverythingTheSourcePlays) {
    source.SetClip(Steady(1.0, 0.25f));
    source.Play();
    source.PlayOneShot(Steady(1.0, 0.25f));
    source.PlayOneShot(Steady(1.0, 0.125f), 2.0f);
    // 0.25 from the clip, 0.25 from the first one-shot and 0.125 at a scale of 2 make 0.75; half
    // the volume then gives 0.375.
    EXPECT_THAT(device.Listen(), Each(FloatNear(0.75f, 1e-6f)));

    source.SetVolume(0.5f);
    device.Listen(); // the change glides over this block
    EXPECT_THAT(device.Listen(), Each(FloatNear(0.375f, 1e-6f)));

    source.SetMute(true);
    device.Listen();
    EXPECT_THAT(device.Listen(), Each(0.0f));
    source.SetMute(false);
    source.SetVolume(7.0f); // heard at full volume
    device.Listen();
    // At a gain of 7 the sum would clip at 1; hearing 0.75 shows that the volume is held to 1.
    EXPECT_THAT(device.Listen(), Each(FloatNear(0.75f, 1e-6f)));
}

TEST_F(AudioSourceHeardTest, PausedAndStoppedClipsAreNotHeardOneShotsAre) {
    source.SetClip(Steady(1.0, 0.25f));
    source.Play();
    source.PlayOneShot(Steady(1.0, 0.125f));
    source.Pause();
    // The exact comparison works because these levels are powers of two or sums of them, which
    // 16-bit samples hold without rounding.
    EXPECT_THAT(device.Listen(), Each(0.125f));
    source.UnPause();
    device.Listen(); // rising back in
    EXPECT_THAT(device.Listen(), Each(0.375f));
    source.Stop();
    // No block is thrown away before this one: a stopped voice is gone at once, without a glide.
    EXPECT_THAT(device.Listen(), Each(0.125f));
}

TEST_F(AudioSourceHeardTest, ADestroyedSourceFallsSilent) {
    source.SetClip(Steady(1.0));
    // The main clip loops and the one-shot lasts far longer than the block listened to, so the
    // silence cannot come from clips running out.
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Steady(1.0));
    runtime.DestroyImmediate(speaker);
    EXPECT_THAT(device.Listen(), Each(0.0f));
}

// Without a device nothing sounds: a source told to play reads as stopped.
class AudioWithoutADeviceTest : public Testing::FrameTest {};

TEST_F(AudioWithoutADeviceTest, SourcesPlayNothingAndReadAsStopped) {
    EXPECT_EQ(Audio::Current().Name(), "none");
    auto& source = runtime.CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(Steady(1.0));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Steady(1.0));
    EXPECT_FALSE(source.IsPlaying());
    // A frame later the source is still stopped, so nothing was kept back to start late.
    Step();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.IsPaused());
    EXPECT_EQ(source.PlayingOneShots(), 0);
    EXPECT_EQ(source.Time(), 0.0f);
}

} // namespace
} // namespace Engine
