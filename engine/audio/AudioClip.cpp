/*
 * Checks a clip's channel and sample counts and converts its float samples to 16-bit ones.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

AudioClip::AudioClip(std::string clipName, std::span<const float> clipSamples, int clipChannels)
    : name(std::move(clipName)), channels(clipChannels) {
    // Tested before the modulo below, where 0 channels would divide by zero.
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("audio clip " + name + ": " + std::to_string(channels) +
                                    " channels; a clip has 1 or 2");
    }
    if (clipSamples.size() % static_cast<size_t>(channels) != 0) {
        throw std::invalid_argument("audio clip " + name + ": stereo samples must come in pairs");
    }
    samples.resize(clipSamples.size());
    std::transform(clipSamples.begin(), clipSamples.end(), samples.begin(), ToPcm);
}

int16_t AudioClip::ToPcm(float sample) {
    const float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * PcmScale);
    // 1.0 scales to 32768, one more than int16_t holds, and becomes 32767; -1.0 gives -32768 and
    // 0.5 gives 16384.
    return static_cast<int16_t>(std::min(scaled, PcmScale - 1.0f));
}

} // namespace Engine
