#pragma once

#include "engine/platform/Vibration.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundService.h"

#include <chrono>
#include <cstdint>

namespace Velmora {

// Plays one of the sound service's clips, e.g. PlayPlayerSound(&SoundService::PlayerDied).
inline void PlayPlayerSound(const AudioClipRef& (SoundService::*clip)() const) {
    SoundService& sound = ServicesManager::Sound();
    sound.PlaySound((sound.*clip)());
}

// The buzz goes with the sound: a player who turned the sound off feels nothing either.
inline void VibrateWithSound(int32_t milliseconds) {
    if (milliseconds > 0 && !ServicesManager::Sound().IsSoundOff()) {
        Engine::Vibration::Current().Vibrate(std::chrono::milliseconds(milliseconds));
    }
}

} // namespace Velmora
