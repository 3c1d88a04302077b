/*
 * Moves voices along by the clock time gone by since BeginAccess last moved them, with no output.
 */
#include "engine/audio/SilentAudioDevice.h"

#include "engine/core/Clock.h"

#include <cmath>

namespace Engine {
namespace {

int64_t FramesAt(double seconds) {
    return std::llround(seconds * AudioClip::SampleRate);
}

} // namespace

SilentAudioDevice::SilentAudioDevice(const Clock& frameClock)
    : clock(frameClock), framesPlayed(FramesAt(frameClock.UnscaledTime())) {}

void SilentAudioDevice::BeginAccess() {
    // Rounding the total time, not the steps, keeps rounding errors from adding up.
    const int64_t now = FramesAt(clock.UnscaledTime());
    if (now > framesPlayed) {
        Voices().Advance(now - framesPlayed);
        framesPlayed = now;
    }
}

} // namespace Engine
