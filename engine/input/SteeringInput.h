#pragma once

#include "engine/core/BackendSlot.h"

namespace Engine {

// The sideways steering of a device's keys and game controllers, beside the pointer: from -1
// (full left) to 1 (full right), 0 when nothing steers. The window installs its own; without
// one nothing ever steers.
class SteeringInput {
public:
    virtual ~SteeringInput() = default;
    virtual float Sideways() const = 0;

    [[nodiscard]] static BackendSlot<const SteeringInput>::Scope Use(const SteeringInput& steering) {
        return slot.Use(steering);
    }
    static const SteeringInput& Current() { return slot.Current(); }

private:
    static const SteeringInput& None();

    static inline constinit BackendSlot<const SteeringInput> slot{&None};
};

// A stick's position (-1 .. 1) as steering: nothing within the dead zone around the middle,
// which a worn stick never quite leaves, then rising from 0 to full at the end of its travel.
float StickBeyondDeadZone(float stick, float deadZone);

} // namespace Engine
