#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Engine {

// Whether the simulated networks' loads succeed: always, never, or after several seconds.
enum class AdFill { Fill, Empty, Slow };

constexpr std::string_view ToString(AdFill fill) {
    switch (fill) {
    case AdFill::Fill:
        return "fill";
    case AdFill::Empty:
        return "empty";
    case AdFill::Slow:
        return "slow";
    }
    return "unknown";
}

inline constexpr std::array<AdFill, 3> AllAdFills{AdFill::Fill, AdFill::Empty, AdFill::Slow};

// The fill mode named `name`, or nothing for an unknown name.
constexpr std::optional<AdFill> AdFillNamed(std::string_view name) {
    for (const AdFill fill : AllAdFills) {
        if (ToString(fill) == name) {
            return fill;
        }
    }
    return std::nullopt;
}

// How the desktop's simulated ad networks behave. Every time is real (unscaled) seconds.
struct SimulatedAdSettings {
    AdFill fill = AdFill::Fill;
    // How long a load takes, whether it fills or fails; a slow fill takes slowLoadSeconds.
    float loadSeconds = 0.5f;
    float slowLoadSeconds = 4.0f;
    float initializationSeconds = 0.5f;
    // How long a full-screen ad runs before it counts as watched to the end.
    float rewardedSeconds = 5.0f;
    float interstitialSeconds = 3.0f;

    float LoadSeconds() const { return fill == AdFill::Slow ? slowLoadSeconds : loadSeconds; }
    bool Fills() const { return fill != AdFill::Empty; }
};

} // namespace Engine
