#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <utility>
#include <vector>

// Building blocks for the sounds made at start-up: oscillators, noise, envelopes, simple
// filters and mixing, all on mono buffers at the clip rate.
namespace Engine::Synth {

using Buffer = std::vector<float>;

constexpr float SampleRate = static_cast<float>(AudioClip::SampleRate);

// Sample frames in seconds, rounded.
int64_t Frames(double seconds);
// The pitch of a MIDI note number: 69 is A4, 440 Hz; 60 is middle C.
float NoteHz(float note);

enum class Wave { Sine, Triangle, Square, Saw };

// The loudness of a sound over its life: it rises in a straight line from 0 to 1 over attack,
// falls from there toward sustain (almost all the way within decay seconds, exponentially),
// holds sustain until the gate closes, then falls in a straight line from wherever it is to 0
// over release. It begins and ends at exactly 0, so nothing made with it clicks.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 1.0f;
    float release = 0.02f;
};

// A pitched sound. Its pitch glides exponentially from startHz to endHz over the gate.
struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float seconds = 0.1f; // the gate; the release comes after it
    float amplitude = 0.5f;
    Envelope envelope{};
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f; // a fraction of the pitch
    float tremoloHz = 0.0f;
    float tremoloDepth = 0.0f; // 0 .. 1 of the loudness
};

// White noise. holdHz below the sample rate holds each random value for a while, which
// makes it grainy, the crunch of breaking things.
struct Noise {
    float seconds = 0.1f; // the gate; the release comes after it
    float amplitude = 0.5f;
    Envelope envelope{};
    float holdHz = SampleRate;
    uint32_t seed = 1;
};

// Gate plus release long.
Buffer Render(const Tone& tone);
Buffer Render(const Noise& noise);

// One-pole filters in place. The low-pass cutoff glides exponentially from startHz to endHz
// over the buffer.
void LowPass(Buffer& buffer, float startHz, float endHz);
void LowPass(Buffer& buffer, float cutoffHz);
void HighPass(Buffer& buffer, float cutoffHz);

// Adds sound, times gain, into target from sample frame at on, lengthening target to fit.
void MixInto(Buffer& target, const Buffer& sound, int64_t at, float gain = 1.0f);
// The largest magnitude.
float Peak(const Buffer& buffer);
// The root mean square: how loud it is on average.
float Rms(const Buffer& buffer);
// Multiplies every sample by gain.
void Scale(Buffer& buffer, float gain);
// Scales the buffer so that its peak is peak (a silent buffer stays silent).
void ScaleToPeak(Buffer& buffer, float peak);
// Straight fades over seconds at both ends, for sounds whose filters leave a tail.
void FadeEnds(Buffer& buffer, float seconds);

// A loop of whole bars. A sound added past the end wraps round to the beginning, so
// whatever rings across the loop point is heard from the top again and the end flows into
// the start without a seam.
class Loop {
public:
    Loop(float beatsPerMinute, int beatsPerBar, int bars);

    float BeatsPerMinute() const { return beatsPerMinute; }
    int Beats() const { return beats; }
    double BeatSeconds() const { return 60.0 / static_cast<double>(beatsPerMinute); }
    const Buffer& Samples() const { return samples; }
    Buffer TakeSamples() { return std::move(samples); }

    // Adds sound, times gain, from beat on (0 is the loop's start; fractions are fine).
    void Add(const Buffer& sound, double beat, float gain = 1.0f);

private:
    float beatsPerMinute;
    int beats;
    Buffer samples;
};

} // namespace Engine::Synth
