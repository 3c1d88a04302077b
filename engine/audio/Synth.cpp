/*
 * Makes mono sample buffers by arithmetic. The two Render functions walk an envelope alongside an
 * oscillator or a random generator and return a new buffer, which the filters, scaling and fades
 * then change in place. MixInto lays one buffer over another and lengthens the target, while
 * Loop::Add wraps round inside a fixed length. Sines come from a table filled while static objects
 * are built, so tones are to be rendered after that.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Engine::Synth {
namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

// One cycle of a sine, looked up with linear interpolation: far cheaper than std::sin per
// sample, and clean well beyond what these sounds need.
class SineTable {
public:
    static constexpr int Size = 4096;
    SineTable() {
        // The extra entry at Size gives the last interval a right-hand neighbour to interpolate
        // to.
        for (int i = 0; i <= Size; ++i) {
            table[static_cast<size_t>(i)] = std::sin(TwoPi * static_cast<float>(i) / Size);
        }
    }
    // phase in cycles, 0 .. 1
    float operator()(float phase) const {
        const float position = phase * Size;
        // Phase 1 gives position 4096; held to index 4095 with fraction 1, it reads the extra
        // entry and not past it.
        const int index = std::min(static_cast<int>(position), Size - 1);
        const float fraction = position - static_cast<float>(index);
        const float a = table[static_cast<size_t>(index)];
        return a + (table[static_cast<size_t>(index) + 1] - a) * fraction;
    }

private:
    std::array<float, Size + 1> table{};
};

const SineTable sineTable;

float Sine(float phase) {
    return sineTable(phase);
}

// Smooths the jump of a square or a saw across one sample, which keeps high notes from
// folding back as harsh noise.
float PolyBlep(float phase, float step) {
    // Just after the jump the correction goes from -1 back to 0 within one step; just before it,
    // below, it climbs from 0 to 1.
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Oscillate(Wave wave, float phase, float step) {
    switch (wave) {
    case Wave::Sine:
        return Sine(phase);
    case Wave::Triangle:
        // Starts at 0 like the sine, peaks at 1 at phase 0.25 and reaches -1 at 0.75.
        if (phase < 0.25f) {
            return 4.0f * phase;
        }
        return phase < 0.75f ? 2.0f - 4.0f * phase : 4.0f * phase - 4.0f;
    case Wave::Square: {
        // The square falls at phase 0.5. Shifting by half a cycle puts that fall at 0, where
        // PolyBlep expects a jump, and its correction is subtracted because the jump goes down.
        const float shifted = phase + 0.5f >= 1.0f ? phase - 0.5f : phase + 0.5f;
        return (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, step) - PolyBlep(shifted, step);
    }
    case Wave::Saw:
        return 2.0f * phase - 1.0f - PolyBlep(phase, step);
    }
    return 0.0f;
}

// Moves a phase in cycles on by step (0 .. 1), keeping it within 0 .. 1.
float Advance(float phase, float step) {
    phase += step;
    // One subtraction is enough because neither phase nor step exceeds 1.
    return phase >= 1.0f ? phase - 1.0f : phase;
}

// Walks an envelope sample by sample.
class EnvelopeWalk {
public:
    // Attack and release last at least one frame, so Next never divides by 0 and a gate of 0 still
    // gives one sample.
    EnvelopeWalk(const Envelope& envelope, float gateSeconds)
        : attack(std::max<int64_t>(Frames(envelope.attack), 1)), gate(Frames(gateSeconds)),
          end(gate + std::max<int64_t>(Frames(envelope.release), 1)), sustain(envelope.sustain),
          excess(1.0f - envelope.sustain) {
        // Over 100 frames the factor is about 0.955. With no decay it is 0: one sample at full
        // level, then sustain.
        const int64_t decay = Frames(envelope.decay);
        // Within decay the distance to sustain shrinks to a hundredth.
        decayFactor = decay > 0 ? std::pow(0.01f, 1.0f / static_cast<float>(decay)) : 0.0f;
    }

    int64_t Length() const { return end; }

    float Next() {
        float level;
        // The gate is tested first, so a gate shorter than the attack releases from the level
        // reached so far. From 0.8 over 4 frames the release gives 0.6, 0.4, 0.2 and 0. Calls
        // beyond Length would go on below 0.
        if (frame >= gate) {
            // A straight line from the level at the gate to exactly 0 on the last sample.
            level = released * static_cast<float>(end - 1 - frame) / static_cast<float>(end - gate);
        } else if (frame < attack) {
            level = static_cast<float>(frame) / static_cast<float>(attack);
            released = level;
        } else {
            level = sustain + excess;
            excess *= decayFactor;
            released = level;
        }
        ++frame;
        return level;
    }

private:
    int64_t attack;
    int64_t gate;
    int64_t end;
    float sustain;
    float excess;
    float decayFactor = 0.0f;
    float released = 0.0f; // the level the release starts from
    int64_t frame = 0;
};

// A one-pole low-pass step's coefficient for a cutoff.
float LowPassCoefficient(float cutoffHz) {
    // The cutoff is held to 0.45 of the sample rate. A higher coefficient follows the input
    // faster; a cutoff of 0 gives 0, and the filter never moves.
    return 1.0f - std::exp(-TwoPi * std::min(cutoffHz, SampleRate * 0.45f) / SampleRate);
}

} // namespace

int64_t Frames(double seconds) {
    return std::llround(std::max(seconds, 0.0) * AudioClip::SampleRate);
}

float NoteHz(float note) {
    // Twelve notes up doubles the pitch: 81 gives 880 Hz.
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

Buffer Render(const Tone& tone) {
    EnvelopeWalk envelope(tone.envelope, tone.seconds);
    const int64_t gate = Frames(tone.seconds);
    Buffer out(static_cast<size_t>(envelope.Length()));
    // The factor per frame that takes startHz to endHz in gate frames; for 440 to 880 over 100
    // frames it is about 1.007. startHz is a divisor, so it must not be 0.
    const float glide =
        gate > 0 ? std::pow(tone.endHz / tone.startHz, 1.0f / static_cast<float>(gate)) : 1.0f;
    float hz = tone.startHz;
    float phase = 0.0f;
    float vibratoPhase = 0.0f;
    float tremoloPhase = 0.0f;
    const float vibratoStep = tone.vibratoHz / SampleRate;
    const float tremoloStep = tone.tremoloHz / SampleRate;
    for (size_t i = 0; i < out.size(); ++i) {
        float step = hz / SampleRate;
        if (tone.vibratoDepth != 0.0f) {
            step *= 1.0f + tone.vibratoDepth * Sine(vibratoPhase);
            vibratoPhase = Advance(vibratoPhase, vibratoStep);
        }
        // Half a cycle per sample is the highest pitch the rate can carry.
        step = std::min(step, 0.5f);
        float level = tone.amplitude * envelope.Next();
        // The quarter-cycle offset starts the sine at its top. With depth 0.4 the factor swings
        // between 1 and 0.6.
        if (tone.tremoloDepth != 0.0f) {
            // Starts at full loudness and dips by depth.
            level *= 1.0f - tone.tremoloDepth * (0.5f - 0.5f * Sine(Advance(tremoloPhase, 0.25f)));
            tremoloPhase = Advance(tremoloPhase, tremoloStep);
        }
        out[i] = level * Oscillate(tone.wave, phase, step);
        phase = Advance(phase, step);
        // The release keeps the pitch reached at the gate.
        if (static_cast<int64_t>(i) < gate) {
            hz *= glide;
        }
    }
    return out;
}

Buffer Render(const Noise& noise) {
    EnvelopeWalk envelope(noise.envelope, noise.seconds);
    Buffer out(static_cast<size_t>(envelope.Length()));
    // xorshift never leaves a state of 0, so seed 0 sounds the same as seed 1.
    uint32_t state = noise.seed != 0 ? noise.seed : 1u;
    const float holdStep = noise.holdHz / SampleRate;
    // Starting at 1 makes the first sample draw a value. With a holdStep of 0.25 each value then
    // lasts 4 samples.
    float hold = 1.0f;
    float value = 0.0f;
    for (float& sample : out) {
        hold += holdStep;
        if (hold >= 1.0f) {
            hold -= std::floor(hold);
            // xorshift32: the game's own random draws are left alone.
            state ^= state << 13u;
            state ^= state >> 17u;
            state ^= state << 5u;
            value = static_cast<float>(state) / 2147483648.0f - 1.0f;
        }
        sample = noise.amplitude * envelope.Next() * value;
    }
    return out;
}

void LowPass(Buffer& buffer, float startHz, float endHz) {
    if (buffer.empty()) {
        return;
    }
    // Computed per sample, so the empty buffer had to be turned away first; startHz must not be 0
    // here either.
    const float glide = std::pow(endHz / startHz, 1.0f / static_cast<float>(buffer.size()));
    float hz = startHz;
    float state = 0.0f;
    for (float& sample : buffer) {
        state += LowPassCoefficient(hz) * (sample - state);
        sample = state;
        hz *= glide;
    }
}

void LowPass(Buffer& buffer, float cutoffHz) {
    // A fixed cutoff needs its exponential only once, not for each sample as in the gliding
    // version.
    const float coefficient = LowPassCoefficient(cutoffHz);
    float state = 0.0f;
    for (float& sample : buffer) {
        state += coefficient * (sample - state);
        sample = state;
    }
}

void HighPass(Buffer& buffer, float cutoffHz) {
    const float coefficient = LowPassCoefficient(cutoffHz);
    float low = 0.0f;
    for (float& sample : buffer) {
        low += coefficient * (sample - low);
        // What the low-pass follows is taken away, leaving the fast changes.
        sample -= low;
    }
}

void MixInto(Buffer& target, const Buffer& sound, int64_t at, float gain) {
    // A negative position moves the whole sound to the start instead of cutting its beginning off.
    const size_t start = static_cast<size_t>(std::max<int64_t>(at, 0));
    if (target.size() < start + sound.size()) {
        target.resize(start + sound.size(), 0.0f);
    }
    for (size_t i = 0; i < sound.size(); ++i) {
        target[start + i] += sound[i] * gain;
    }
}

float Peak(const Buffer& buffer) {
    float peak = 0.0f;
    for (float sample : buffer) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

float Rms(const Buffer& buffer) {
    if (buffer.empty()) {
        return 0.0f;
    }
    // Summing in double keeps small squares from being lost in a long buffer's total.
    double sum = 0.0;
    for (float sample : buffer) {
        sum += static_cast<double>(sample) * static_cast<double>(sample);
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

void Scale(Buffer& buffer, float gain) {
    for (float& sample : buffer) {
        sample *= gain;
    }
}

void ScaleToPeak(Buffer& buffer, float peak) {
    const float current = Peak(buffer);
    if (current > 0.0f) {
        Scale(buffer, peak / current);
    }
}

void FadeEnds(Buffer& buffer, float seconds) {
    // At most half the buffer, so the two fades never overlap: 10 samples with a fade of 8 get 5
    // at each end, with gains 0, 0.2, 0.4, 0.6 and 0.8 going inward.
    const size_t fade = std::min(static_cast<size_t>(Frames(seconds)), buffer.size() / 2);
    for (size_t i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        buffer[i] *= gain;
        buffer[buffer.size() - 1 - i] *= gain;
    }
}

// The length is fixed here: 2 bars of 4 beats at 120 bpm are 8 beats, or 4 seconds. samples is
// sized from beats, so beats must stay declared before it.
Loop::Loop(float bpm, int beatsPerBar, int bars)
    : beatsPerMinute(bpm), beats(beatsPerBar * bars),
      samples(static_cast<size_t>(Frames(beats * 60.0 / static_cast<double>(bpm))), 0.0f) {}

void Loop::Add(const Buffer& sound, double beat, float gain) {
    const size_t length = samples.size();
    // Also the case after TakeSamples has moved the buffer out; the remainder below would divide
    // by 0.
    if (length == 0) {
        return;
    }
    // Up to the loop's end, then on from its start as often as the sound is longer.
    size_t position = static_cast<size_t>(Frames(beat * BeatSeconds())) % length;
    size_t done = 0;
    // In a 100-frame loop, a sound of 250 frames from position 90 is added in runs of 10, 100, 100
    // and 40.
    while (done < sound.size()) {
        const size_t run = std::min(sound.size() - done, length - position);
        for (size_t i = 0; i < run; ++i) {
            samples[position + i] += sound[done + i] * gain;
        }
        done += run;
        position = 0;
    }
}

} // namespace Engine::Synth
