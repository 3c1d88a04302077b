#pragma once

#include "engine/core/Clock.h"
#include "engine/input/InputBackend.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace Velmora {

// A bot that plays through the same pointer a person uses: it keeps a finger down and drags
// it so that the ball heads for the best lane ahead. Careful play seeks builder balls and
// keeps away from destroyer balls and obstacles; reckless play seeks the hazards, so that
// runs end in a burst. It is the workload of end-to-end tests and benchmarks and the
// desktop's attract mode.
class Autoplay final : public Engine::InputBackend {
public:
    enum class Style { Careful, Reckless };

    Autoplay(Style playStyle, const Engine::Clock& frameClock,
             const Engine::Vector2& screen = {1080.0f, 1920.0f});

protected:
    void ReadEvents(Engine::PointerState& pointer) override;

private:
    // The x on the track the ball should head for, from what lies ahead of it.
    float ChooseLane(const Engine::Vector3& ball);
    float LaneScore(float laneX, const Engine::Vector3& ball);

    Style style;
    const Engine::Clock& clock;
    bool fingerDown = false;
    std::vector<Engine::Collider*> obstacles; // reused every frame
};

} // namespace Velmora
