/*
 * Opens SDL's audio output in the mixer's own format and lets SDL's callback pull rendered frames
 * from Voices(). BeginAccess and EndAccess take and release the device lock that SDL also holds
 * around the callback, so they must be paired.
 */
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <stdexcept>

namespace Engine {
namespace {

// About 12 ms a block at 44.1 kHz: short enough for effects to feel immediate.
constexpr Uint16 BlockFrames = 512;

std::runtime_error SdlFailure(const char* what) {
    return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

} // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw SdlFailure("no audio driver");
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::OutputChannels;
    wanted.samples = BlockFrames;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware takes.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        // The reason is copied before the clean-up can change SDL's error text. The destructor
        // does not run when a constructor throws, so the audio system is given back here.
        const std::runtime_error failure = SdlFailure("no audio device");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw failure;
    }
    const char* driverName = SDL_GetCurrentAudioDriver();
    driver = driverName != nullptr ? driverName : "SDL";
    // SDL opens a device paused; the callback starts only now, with the members set.
    SDL_PauseAudioDevice(device, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing the device first ends the callbacks, which use this object.
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    // A stereo float frame takes 8 bytes, so a block of 4096 bytes is 512 frames.
    const int64_t frames = bytes / static_cast<int>(sizeof(float) * Mixer::OutputChannels);
    static_cast<SdlAudioDevice*>(self)->Voices().Render(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioDevice::BeginAccess() {
    SDL_LockAudioDevice(device);
}

void SdlAudioDevice::EndAccess() {
    SDL_UnlockAudioDevice(device);
}

void SdlAudioDevice::SetOutputPaused(bool paused) {
    SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

} // namespace Engine
