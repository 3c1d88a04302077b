#pragma once

#include "engine/platform/Vibration.h"

namespace Engine {

// The phone's vibration through the page (`navigator.vibrate`). Browsers without it (desktops,
// iPhones) and pages the player has not yet tapped feel nothing; the page's cover makes sure of
// that tap before the game starts.
class BrowserVibration final : public Vibration {
public:
    void Vibrate(std::chrono::milliseconds length) override;
};

} // namespace Engine
