#include "engine/input/SteeringInput.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

class NoSteering final : public SteeringInput {
public:
    float Sideways() const override { return 0.0f; }
};

} // namespace

const SteeringInput& SteeringInput::None() {
    static const NoSteering none;
    return none;
}

float StickBeyondDeadZone(float stick, float deadZone) {
    const float beyond = std::abs(stick) - deadZone;
    if (!(beyond > 0.0f) || !(deadZone < 1.0f)) {
        return 0.0f;
    }
    return std::copysign(std::min(1.0f, beyond / (1.0f - deadZone)), stick);
}

} // namespace Engine
