#pragma once

#include "engine/core/BackendSlot.h"

#include <chrono>

namespace Engine {

// The device's vibration motor: a short buzz the player feels in the hand. The host installs
// the platform's; until then nothing vibrates. A buzz asked for while one runs replaces it.
class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void Vibrate(std::chrono::milliseconds length) = 0;

    [[nodiscard]] static BackendSlot<Vibration>::Scope Use(Vibration& motor) { return slot.Use(motor); }
    static Vibration& Current() { return slot.Current(); }

private:
    static Vibration& None();

    static inline constinit BackendSlot<Vibration> slot{&None};
};

// A device without a vibration motor.
class NoVibration final : public Vibration {
public:
    void Vibrate(std::chrono::milliseconds /*length*/) override {}
};

inline Vibration& Vibration::None() {
    static NoVibration none;
    return none;
}

} // namespace Engine
