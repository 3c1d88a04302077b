#pragma once

#include <string_view>

namespace Velmora {

// The keys of the stored settings; the texts are what is stored on the device.
class PlayerPrefsKeys {
public:
    static constexpr std::string_view PPK_SAVED_LEVEL = "VELMORA_SAVED_LEVEL";
    static constexpr std::string_view PPK_SAVED_USER_NAME = "VELMORA_SAVED_USERNAME";
    static constexpr std::string_view PPK_SOUND = "VELMORA_SOUND";
    static constexpr std::string_view PPK_MUSIC = "VELMORA_MUSIC";
    // 1 once the player has steered the ball: the swipe hint is not shown again.
    static constexpr std::string_view PPK_STEERED = "VELMORA_STEERED";
};

} // namespace Velmora
