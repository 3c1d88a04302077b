/*
 * Keeps a fixed array of voices and mixes them into stereo blocks. Start fills a slot and returns
 * its index with a generation; calls for a single voice go through Find, which accepts that pair
 * only while the voice still sounds, so a stale id changes nothing. Owner-wide calls scan the
 * array instead. Render and Advance share Play, so position, looping and gain move on alike with
 * or without output.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <utility>

namespace Engine {

VoiceId Mixer::Start(VoiceStart start) {
    if (start.clip == nullptr) {
        return {};
    }
    Voice* voice = FreeOrOldestOneShot();
    if (voice == nullptr) {
        return {};
    }
    // A new generation makes the id of the slot's previous voice fail in Find. 0 marks an invalid
    // id, so after 4294967295 the count goes on at 1.
    uint32_t generation = voice->generation + 1;
    if (generation == 0) {
        generation = 1;
    }
    *voice = Voice{std::move(start.clip),
                   start.owner,
                   nextStartOrder++,
                   0,
                   start.ownerVolume,
                   start.volumeScale,
                   0.0f,
                   generation,
                   start.loop,
                   false,
                   true};
    // Starting at the full gain lets the clip's first samples sound at once; left at 0, the first
    // block would fade in.
    voice->appliedGain = voice->Gain();
    return {static_cast<uint32_t>(voice - voices.data()), generation};
}

void Mixer::Stop(VoiceId id) {
    if (Voice* voice = Find(id)) {
        voice->sounding = false;
        voice->clip.reset();
    }
}

void Mixer::StopOwner(uint64_t owner) {
    for (Voice& voice : voices) {
        if (voice.sounding && voice.owner == owner) {
            voice.sounding = false;
            voice.clip.reset();
        }
    }
}

void Mixer::StopAll() {
    for (Voice& voice : voices) {
        voice.sounding = false;
        voice.clip.reset();
    }
}

void Mixer::SetPaused(VoiceId id, bool paused) {
    Voice* voice = Find(id);
    if (voice == nullptr || voice->paused == paused) {
        return;
    }
    voice->paused = paused;
    // It went quiet mid-wave: coming back, it rises over one block instead of jumping in.
    voice->appliedGain = 0.0f;
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    if (Voice* voice = Find(id)) {
        voice->loop = loop;
    }
}

void Mixer::SetOwnerVolume(uint64_t owner, float volume) {
    for (Voice& voice : voices) {
        if (voice.sounding && voice.owner == owner) {
            voice.ownerVolume = volume;
        }
    }
}

VoiceStatus Mixer::Status(VoiceId id) const {
    const Voice* voice = Find(id);
    if (voice == nullptr) {
        return {};
    }
    return {true, voice->paused, voice->position};
}

int Mixer::SoundingVoices(uint64_t owner) const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [owner](const Voice& voice) {
        return voice.sounding && voice.owner == owner;
    }));
}

void Mixer::Render(float* out, int64_t frames) {
    std::fill(out, out + frames * OutputChannels, 0.0f);
    for (Voice& voice : voices) {
        if (voice.sounding && !voice.paused) {
            Play(voice, out, frames);
        }
    }
    // Clamped only after the voices are summed: 0.75 and 0.5 give 1.25, which goes out as 1.
    std::transform(out, out + frames * OutputChannels, out,
                   [](float sample) { return std::clamp(sample, -1.0f, 1.0f); });
}

void Mixer::Advance(int64_t frames) {
    for (Voice& voice : voices) {
        if (voice.sounding && !voice.paused) {
            Play(voice, nullptr, frames);
        }
    }
}

Mixer::Voice* Mixer::Find(VoiceId id) {
    return const_cast<Voice*>(std::as_const(*this).Find(id));
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    if (!id.Valid() || id.slot >= voices.size()) {
        return nullptr;
    }
    const Voice& voice = voices[id.slot];
    // A voice that ran to its end no longer sounds, so its id is refused even before the slot is
    // reused.
    return voice.sounding && voice.generation == id.generation ? &voice : nullptr;
}

Mixer::Voice* Mixer::FreeOrOldestOneShot() {
    Voice* oldest = nullptr;
    for (Voice& voice : voices) {
        if (!voice.sounding) {
            return &voice;
        }
        // Paused one-shots can be taken as well; a lower startOrder means an earlier start.
        if (!voice.loop && (oldest == nullptr || voice.startOrder < oldest->startOrder)) {
            oldest = &voice;
        }
    }
    return oldest;
}

void Mixer::Play(Voice& voice, float* out, int64_t frames) {
    const AudioClip& clip = *voice.clip;
    const int64_t length = clip.FrameCount();
    if (frames <= 0) {
        return;
    }
    if (length == 0) {
        // Nothing to play: a loop of it goes on for ever, a one-shot is over.
        voice.sounding = voice.loop;
        return;
    }
    const int16_t* samples = clip.Samples().data();
    const int channels = clip.Channels();
    // The 16-bit samples' scale folded into the gain: one multiplication a sample.
    const float startGain = voice.appliedGain / AudioClip::PcmScale;
    // The gain moves in equal steps: from 0 to 1 over 4 frames it is 0, 0.25, 0.5, 0.75 (before
    // the PCM scale), and the next block begins at 1.
    const float gainStep = (voice.Gain() / AudioClip::PcmScale - startGain) / static_cast<float>(frames);
    int64_t done = 0;
    while (done < frames && voice.sounding) {
        // A run stops at the end of the block or of the clip. With 30 frames wanted at position 90
        // of 100, a loop plays 10, wraps and plays 20 more, ending at 20; a one-shot ends after
        // its 10 and adds nothing to the rest.
        const int64_t run = std::min(frames - done, length - voice.position);
        if (out != nullptr) {
            for (int64_t i = 0; i < run; ++i) {
                const float gain = startGain + gainStep * static_cast<float>(done + i);
                const int16_t* frame = samples + (voice.position + i) * channels;
                float* target = out + (done + i) * OutputChannels;
                target[0] += static_cast<float>(frame[0]) * gain;
                // For a mono clip this is index 0 again, so both sides get the same sample.
                target[1] += static_cast<float>(frame[channels - 1]) * gain;
            }
        }
        voice.position += run;
        done += run;
        if (voice.position == length) {
            voice.position = 0;
            // The clip stays held when the voice ends here, since releasing it could free memory
            // in the middle of mixing.
            voice.sounding = voice.loop;
        }
    }
    voice.appliedGain = voice.Gain();
}

} // namespace Engine
