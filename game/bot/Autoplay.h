#pragma once

#include "engine/ads/AdCover.h"
#include "engine/core/Clock.h"
#include "engine/input/InputBackend.h"
#include "engine/physics/Collider.h"
#include "game/bot/ScreenPresser.h"

#include <array>
#include <string_view>

#include <vector>

namespace Velmora {

// A bot that plays through the same pointer a person uses: it keeps a finger down and drags
// it so that the ball heads for the best lane ahead. Careful play seeks builder balls and
// keeps away from destroyer balls and obstacles; reckless play seeks the hazards, so that
// runs end in a burst. Between runs it presses the screens' buttons where they are on the
// screen: play on the title screen, next level or replay at the end of a run, and on the
// revive screen what it was told. It is the workload of end-to-end tests and benchmarks and
// the desktop's attract mode.
class Autoplay final : public Engine::InputBackend {
public:
    enum class Style { Careful, Reckless };
    // On the revive screen: press revive and watch the video to the end, press revive and close
    // the video before its end, press close, or let the timer run out.
    enum class Revive { Accept, Abandon, Decline, Wait };

    // With an ad cover it closes the ads on it: a video it abandons at once, every other ad
    // once it has run to its end.
    Autoplay(Style playStyle, Revive reviveChoice, const Engine::Clock& frameClock,
             const Engine::AdCover* adCover = nullptr, const Engine::Vector2& screen = {1080.0f, 1920.0f});

protected:
    void ReadEvents(Engine::PointerState& pointer) override;

private:
    // The x on the track the ball should head for, from what lies ahead of it.
    float ChooseLane(const Engine::Vector3& ball);
    // Notes where the balls within the look-ahead are, once a frame for all the lanes.
    void GatherBalls(const Engine::Vector3& ball);
    float LaneScore(float laneX, const Engine::Vector3& ball) const;
    // The ad on the cover, if one covers the game: true while it does.
    bool HandleAd(Engine::PointerState& pointer);

    Style style;
    std::array<std::string_view, 2> buttons; // the handlers it presses, first found first
    size_t buttonCount = 1;
    const Engine::Clock& clock;
    const Engine::AdCover* cover;
    bool abandonVideos;
    ScreenPresser presser;
    bool fingerDown = false;
    // Reused every frame: the obstacles ahead, and the builder and destroyer balls ahead.
    std::vector<Engine::Collider*> obstacles;
    std::vector<Engine::Vector3> builders;
    std::vector<Engine::Vector3> destroyers;
};

} // namespace Velmora
