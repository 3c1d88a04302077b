#pragma once

#include "engine/math/Math.h"
#include "game/common/IngameState.h"
#include "game/common/PlayerState.h"

#include <cstdint>

namespace Velmora {

// What the screens and the ads know of the run in the "Ingame" scene and may do to it,
// without knowing the game flow or the ball: IngameManager and PlayerController publish
// themselves here while they live. Current() is nullptr outside a level.

// The game flow of the level being played.
class RunFlow {
public:
    static RunFlow* Current() { return current; }

    virtual Velmora::IngameState IngameState() const = 0;
    virtual int32_t CurrentLevel() const = 0;
    virtual bool IsRevived() const = 0;
    virtual float ReviveWaitTime() const = 0;
    // Whether the revive screen is up, so that an abandoned video may still end the run.
    virtual bool IsReviveScreenUp() const = 0;
    // Ends the run (the revive declined or timed out).
    virtual void GameOver() = 0;
    // Resumes play after a revive video was watched to the end.
    virtual void SetContinueGame() = 0;

protected:
    ~RunFlow() = default;
    static void Publish(RunFlow& flow) { current = &flow; }
    // Only when it is still the one published.
    static void Withdraw(const RunFlow& flow) {
        if (current == &flow) {
            current = nullptr;
        }
    }

private:
    static inline RunFlow* current = nullptr;
};

// The player's ball of the level being played.
class RunningBall {
public:
    static RunningBall* Current() { return current; }

    virtual Velmora::PlayerState PlayerState() const = 0;
    virtual Engine::Vector3 WorldPosition() const = 0;

protected:
    ~RunningBall() = default;
    static void Publish(RunningBall& ball) { current = &ball; }
    static void Withdraw(const RunningBall& ball) {
        if (current == &ball) {
            current = nullptr;
        }
    }

private:
    static inline RunningBall* current = nullptr;
};

} // namespace Velmora
