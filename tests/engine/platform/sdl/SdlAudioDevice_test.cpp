/*
 * Opens SDL's sound output under a driver chosen through the environment and checks voice control
 * on it, then checks that OpenAudioDevice falls back to a silent device with one line on stderr,
 * or with none when silence was requested. ScopedAudioDriver must be set up before the device is
 * opened, since SDL reads the variable then.
 */
#include "engine/platform/sdl/SdlAudioDevice.h"

#include "engine/core/Clock.h"
#include "engine/platform/sdl/OpenAudioDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::HasSubstr;

// Sets the sound driver SDL is to use for the test's length.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        if (const char* old = std::getenv(Variable)) {
            // Copied into a string because the pointer from getenv may no longer be valid after
            // setenv.
            previous = old;
        }
        setenv(Variable, driver, 1);
    }
    ~ScopedAudioDriver() {
        if (previous) {
            setenv(Variable, previous->c_str(), 1);
        } else {
            // A variable that was not set before is removed again, not left behind as an empty
            // one.
            unsetenv(Variable);
        }
    }
    ScopedAudioDriver(const ScopedAudioDriver&) = delete;
    ScopedAudioDriver& operator=(const ScopedAudioDriver&) = delete;

private:
    static constexpr const char* Variable = "SDL_AUDIODRIVER";
    std::optional<std::string> previous;
};

TEST(SdlAudioDeviceTest, OpensOnTheDummyDriverAndTakesVoices) {
    const ScopedAudioDriver driver("dummy");
    // Declared after driver, so the device is destroyed before the variable is put back.
    std::unique_ptr<SdlAudioDevice> device;
    try {
        device = std::make_unique<SdlAudioDevice>();
    } catch (const std::runtime_error& failure) {
        // A machine where even the dummy driver fails to open skips the test instead of failing
        // it.
        GTEST_SKIP() << "SDL's dummy audio driver does not open here: " << failure.what();
    }
    EXPECT_EQ(device->Name(), "dummy");
    const auto clip = std::make_shared<const AudioClip>("hum", std::vector<float>(44100, 0.1f));
    const VoiceId voice = device->Start({clip, 1, 1.0f, 1.0f, true});
    EXPECT_TRUE(device->Status(voice).sounding);
    device->SetPaused(voice, true);
    EXPECT_TRUE(device->Status(voice).paused);
    device->Stop(voice);
    EXPECT_FALSE(device->Status(voice).sounding);
}

TEST(OpenAudioDeviceTest, WithoutAnyOutputTheGamePlaysSilentlyAndSaysSoOnce) {
    // No SDL driver has this name, so opening the sound card fails on machines with working sound
    // too.
    const ScopedAudioDriver driver("no-such-driver");
    const Clock clock;
    ::testing::internal::CaptureStderr();
    const std::unique_ptr<AudioDevice> device = OpenAudioDevice(AudioOutput::SoundCard, clock);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(device->Name(), "silent");
    EXPECT_THAT(said, HasSubstr("playing silently"));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST(OpenAudioDeviceTest, SilenceAskedForIsSilenceWithoutAWord) {
    const Clock clock;
    ::testing::internal::CaptureStderr();
    const std::unique_ptr<AudioDevice> device = OpenAudioDevice(AudioOutput::Silent, clock);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(device->Name(), "silent");
}

} // namespace
} // namespace Engine
