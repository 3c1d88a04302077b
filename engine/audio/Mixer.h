#pragma once

#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Engine {

// A voice of the mixer, checked by generation: once its voice has stopped and the slot
// plays something else, an old id no longer matches.
struct VoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0; // 0: no voice
    bool Valid() const { return generation != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

// What a voice is doing.
struct VoiceStatus {
    bool sounding = false; // started, and neither stopped nor run to its end
    bool paused = false;
    int64_t position = 0; // sample frames into its clip
};

// How a voice starts. Its loudness is ownerVolume * volumeScale; the owner's volume can be
// changed later for all of the owner's voices at once.
struct VoiceStart {
    std::shared_ptr<const AudioClip> clip;
    uint64_t owner = 0;
    float ownerVolume = 1.0f;
    float volumeScale = 1.0f;
    bool loop = false;
};

// A fixed set of voices playing clips, mixed into interleaved stereo at the clip rate. It
// knows nothing of threads: the device that owns it keeps the mixing and the changes apart.
// Mixing allocates nothing and never releases a clip; a clip is let go on the caller's side,
// when its voice is stopped or its slot is reused.
class Mixer {
public:
    static constexpr int VoiceCount = 32;
    static constexpr int OutputChannels = 2;

    // Starts clip from its beginning on a free voice. When every voice is busy it takes the
    // one-shot (non-looping) voice that started first; when all of them loop it plays
    // nothing and returns an invalid id.
    VoiceId Start(VoiceStart start);
    void Stop(VoiceId id);
    void StopOwner(uint64_t owner);
    void StopAll();
    void SetPaused(VoiceId id, bool paused);
    void SetLoop(VoiceId id, bool loop);
    void SetOwnerVolume(uint64_t owner, float volume);

    VoiceStatus Status(VoiceId id) const;
    // The owner's voices that are sounding (paused ones included).
    int SoundingVoices(uint64_t owner) const;

    // Writes frames of interleaved stereo: the sum of the sounding voices, clipped to -1 .. 1,
    // and moves them on. A change of volume glides over the block instead of jumping.
    void Render(float* out, int64_t frames);
    // Moves the voices on as if frames had been rendered, without output.
    void Advance(int64_t frames);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        uint64_t owner = 0;
        uint64_t startOrder = 0;
        int64_t position = 0;
        float ownerVolume = 1.0f;
        float volumeScale = 1.0f;
        float appliedGain = 0.0f; // the gain the last block ended on
        uint32_t generation = 0;
        bool loop = false;
        bool paused = false;
        bool sounding = false;

        float Gain() const { return ownerVolume * volumeScale; }
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    Voice* FreeOrOldestOneShot();
    // Moves one voice on by frames; with out, adds what it plays there first.
    static void Play(Voice& voice, float* out, int64_t frames);

    std::array<Voice, VoiceCount> voices{};
    uint64_t nextStartOrder = 0;
};

} // namespace Engine
