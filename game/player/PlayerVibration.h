#pragma once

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

} // namespace Velmora
