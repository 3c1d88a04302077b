#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A sound or a piece of music: its name and its samples at SampleRate, one channel or two
// interleaved (left, right). It is made from float PCM from -1 to 1 and keeps it as 16-bit
// PCM, half the memory, as a sound file would (music tracks are megabytes); the rounding is
// at most half a step of 1 / 32768, below anything heard. A clip made from a name alone has
// no samples: it is silent and lasts no time.
class AudioClip {
public:
    static constexpr int SampleRate = 44100;
    // A sample's value is its 16-bit integer over this.
    static constexpr float PcmScale = 32768.0f;

    explicit AudioClip(std::string clipName) : name(std::move(clipName)) {}
    // Throws std::invalid_argument for a channel count other than 1 or 2, or stereo samples
    // of an odd count. Samples beyond -1 .. 1 are clipped there.
    AudioClip(std::string clipName, std::span<const float> clipSamples, int clipChannels = 1);

    // The 16-bit sample nearest to a float one, clipped to the range.
    static int16_t ToPcm(float sample);
    static float FromPcm(int16_t sample) { return static_cast<float>(sample) / PcmScale; }

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    // Interleaved when stereo; FromPcm reads one as a float.
    const std::vector<int16_t>& Samples() const { return samples; }
    // Sample frames: one sample per channel each.
    int64_t FrameCount() const { return static_cast<int64_t>(samples.size()) / channels; }
    // Seconds.
    double Length() const { return static_cast<double>(FrameCount()) / SampleRate; }

private:
    std::string name;
    std::vector<int16_t> samples;
    int channels = 1;
};

} // namespace Engine
