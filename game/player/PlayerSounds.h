#pragma once

#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"

namespace Velmora {

// Plays one of the sound service's clips, e.g. PlayPlayerSound(&SoundManager::PlayerDied).
inline void PlayPlayerSound(const AudioClipRef& (SoundManager::*clip)() const) {
    if (ServicesManager* services = ServicesManager::Instance()) {
        if (SoundManager* sound = services->SoundManager()) {
            sound->PlaySound((sound->*clip)());
        }
    }
}

} // namespace Velmora
