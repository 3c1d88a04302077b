#pragma once

#include "game/services/ServicesManager.h"
#include "game/services/SoundService.h"

namespace Velmora {

// Plays one of the sound service's clips, e.g. PlayPlayerSound(&SoundService::PlayerDied).
inline void PlayPlayerSound(const AudioClipRef& (SoundService::*clip)() const) {
    SoundService& sound = ServicesManager::Sound();
    sound.PlaySound((sound.*clip)());
}

} // namespace Velmora
