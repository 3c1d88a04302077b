#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A sound or a piece of music: its name and its samples, float PCM from -1 to 1 at
// SampleRate, one channel or two interleaved (left, right). A clip made from a name alone
// has no samples: it is silent and lasts no time.
class AudioClip {
public:
    static constexpr int SampleRate = 44100;

    explicit AudioClip(std::string clipName) : name(std::move(clipName)) {}
    // Throws std::invalid_argument for a channel count other than 1 or 2, or stereo samples
    // of an odd count.
    AudioClip(std::string clipName, std::vector<float> clipSamples, int clipChannels = 1);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    // Interleaved when stereo.
    const std::vector<float>& Samples() const { return samples; }
    // Sample frames: one sample per channel each.
    int64_t FrameCount() const { return static_cast<int64_t>(samples.size()) / channels; }
    // Seconds.
    double Length() const { return static_cast<double>(FrameCount()) / SampleRate; }

private:
    std::string name;
    std::vector<float> samples;
    int channels = 1;
};

} // namespace Engine
