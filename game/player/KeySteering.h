#pragma once

namespace Velmora {

// How the keys and a game controller steer the ball, from the content (ingame.json).
struct KeySteeringSettings {
    // The seconds a held key takes to carry the ball from one edge of the track to the other:
    // about the time a swipe across the screen takes.
    float crossingSeconds = 0.5f;
    // How far from the middle (0 .. 1 of its travel) a controller's stick is still at rest.
    float stickDeadZone = 0.25f;
};

template <class Visitor>
void Visit(KeySteeringSettings& settings, Visitor& visit) {
    visit("crossingSeconds", settings.crossingSeconds);
    visit("stickDeadZone", settings.stickDeadZone);
}

} // namespace Velmora
