#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

namespace Velmora {

// The designer's values of the three moving obstacles, as a freshly placed one has them. Each
// Visit lists its settings' fields once, under their names in tiles.json.

struct SawObstacleSettings {
    float minSawMovementSpeed = 3.0f; // units per second along the default path
    float maxSawMovementSpeed = 15.0f;
    float sawRotatingSpeed = 200.0f; // the blade's spin, degrees per second
    int32_t horizontalLength = 5;    // the path's corners lie at local x = ±(horizontalLength - 1)

    friend bool operator==(const SawObstacleSettings&, const SawObstacleSettings&) = default;
};

template <class Visitor>
void Visit(SawObstacleSettings& settings, Visitor& visit) {
    visit("minSawMovementSpeed", settings.minSawMovementSpeed);
    visit("maxSawMovementSpeed", settings.maxSawMovementSpeed);
    visit("sawRotatingSpeed", settings.sawRotatingSpeed);
    visit("horizontalLength", settings.horizontalLength);
}

struct SpinnerObstacleSettings {
    float minRotatingSpeed = 20.0f; // degrees per second
    float maxRotatingSpeed = 150.0f;

    friend bool operator==(const SpinnerObstacleSettings&, const SpinnerObstacleSettings&) = default;
};

template <class Visitor>
void Visit(SpinnerObstacleSettings& settings, Visitor& visit) {
    visit("minRotatingSpeed", settings.minRotatingSpeed);
    visit("maxRotatingSpeed", settings.maxRotatingSpeed);
}

struct SwingerObstacleSettings {
    float minSwingingSpeed = 1.0f; // the swing's angular frequency, radians per second
    float maxSwingingSpeed = 3.0f;
    float swingingFactor = 0.5f; // amplitude, added to the rest rotation's z component

    friend bool operator==(const SwingerObstacleSettings&, const SwingerObstacleSettings&) = default;
};

template <class Visitor>
void Visit(SwingerObstacleSettings& settings, Visitor& visit) {
    visit("minSwingingSpeed", settings.minSwingingSpeed);
    visit("maxSwingingSpeed", settings.maxSwingingSpeed);
    visit("swingingFactor", settings.swingingFactor);
}

// One obstacle's values; which alternative it holds is the obstacle's kind.
using ObstacleSettings = std::variant<SawObstacleSettings, SpinnerObstacleSettings, SwingerObstacleSettings>;

// The kinds' names in the content, in the order of ObstacleSettings' alternatives.
inline constexpr std::array<std::string_view, std::variant_size_v<ObstacleSettings>> ObstacleKindNames{
    "Saw", "Spinner", "Swinger"};

} // namespace Velmora
