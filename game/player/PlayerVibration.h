#pragma once

#include "engine/platform/Vibration.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundService.h"

#include <chrono>
#include <cstdint>

namespace Velmora {

// How long the phone buzzes when the ball bursts and when it smashes through a wall, from the
// content (ingame.json); 0 is no buzz.
struct VibrationSettings {
    int32_t burstMilliseconds = 80;
    int32_t wallSmashMilliseconds = 30;
};

template <class Visitor>
void Visit(VibrationSettings& settings, Visitor& visit) {
    visit("burstMilliseconds", settings.burstMilliseconds);
    visit("wallSmashMilliseconds", settings.wallSmashMilliseconds);
}

// The buzz goes with the sound: a player who turned the sound off feels nothing either.
inline void VibrateWithSound(int32_t milliseconds) {
    if (milliseconds > 0 && !ServicesManager::Sound().IsSoundOff()) {
        Engine::Vibration::Current().Vibrate(std::chrono::milliseconds(milliseconds));
    }
}

} // namespace Velmora
