#pragma once

#include "engine/audio/Mixer.h"
#include "engine/core/BackendSlot.h"

#include <string_view>

namespace Engine {

// Where the game's voices go: a sound card, or nowhere (the silent device of headless runs
// and tests, which keeps every voice's state all the same). The voices live in one mixer;
// each backend decides when they move on and keeps its mixing apart from the changes the
// game makes on the main thread. A device uninstalls itself from Audio when destroyed.
class AudioDevice {
public:
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice();

    // "silent", or the name of the sound driver in use.
    virtual std::string_view Name() const = 0;
    // Holds the output while the app is in the background: nothing is heard and no voice
    // moves on until it is released. (The silent device already stands still with the clock.)
    virtual void SetOutputPaused(bool /*paused*/) {}

    // The voice operations, from the main thread; see Mixer.
    VoiceId Start(VoiceStart start);
    void Stop(VoiceId id);
    void StopOwner(uint64_t owner);
    void SetPaused(VoiceId id, bool paused);
    void SetLoop(VoiceId id, bool loop);
    void SetOwnerVolume(uint64_t owner, float volume);
    VoiceStatus Status(VoiceId id);
    int SoundingVoices(uint64_t owner);

protected:
    AudioDevice() = default;

    // Around every voice operation. A device that mixes on another thread holds it off here;
    // the silent device first moves the voices on to the current time.
    virtual void BeginAccess() {}
    virtual void EndAccess() {}

    Mixer& Voices() { return mixer; }

private:
    template <class Operation>
    auto WithVoices(Operation operation);

    Mixer mixer;
};

// No output at all, the device Audio falls back to: every voice ends as soon as it starts, so
// nothing sounds and every source reads as stopped.
class NoAudioDevice final : public AudioDevice {
public:
    std::string_view Name() const override { return "none"; }

private:
    void EndAccess() override { Voices().StopAll(); }
};

// The game's door to the current audio device (NoAudioDevice until the host installs one).
class Audio {
public:
    [[nodiscard]] static BackendSlot<AudioDevice>::Scope Use(AudioDevice& device) { return slot.Use(device); }
    static AudioDevice& Current() { return slot.Current(); }

private:
    friend class AudioDevice;

    static AudioDevice& None() {
        static NoAudioDevice none;
        return none;
    }

    static inline constinit BackendSlot<AudioDevice> slot{&None};
};

} // namespace Engine
