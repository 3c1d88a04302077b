/*
 * Builds a clip from given samples, refusing any that do not divide into whole sample frames.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace Engine {

AudioClip::AudioClip(std::string clipName, std::vector<float> clipSamples, int clipChannels)
    : name(std::move(clipName)), samples(std::move(clipSamples)), channels(clipChannels) {
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("audio clip " + name + ": " + std::to_string(channels) +
                                    " channels; a clip has 1 or 2");
    }
    // The check above keeps this from dividing by zero. Five stereo samples leave 1 over and
    // throw.
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        throw std::invalid_argument("audio clip " + name + ": stereo samples must come in pairs");
    }
}

} // namespace Engine
