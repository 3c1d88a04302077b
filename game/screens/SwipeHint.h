#pragma once

#include "game/common/RunView.h"
#include "game/screens/ScreenLayout.h"
#include "game/screens/UiTreeElements.h"

#include <cstdint>
#include <optional>

namespace Velmora {

// How the swipe hint shows, from the content (ingame.json).
struct SwipeHintSettings {
    // The hint shows on levels 1 to this one; 0 shows it on none.
    int32_t lastLevel = 2;
    // The hand's sway to each side of its place, in reference pixels, and the seconds of one
    // sway out and back.
    float swayWidth = 150.0f;
    float swaySeconds = 1.6f;
    // The fade at the player's first drag.
    float fadeSeconds = 0.3f;
};

template <class Visitor>
void Visit(SwipeHintSettings& settings, Visitor& visit) {
    visit("lastLevel", settings.lastLevel);
    visit("swayWidth", settings.swayWidth);
    visit("swaySeconds", settings.swaySeconds);
    visit("fadeSeconds", settings.fadeSeconds);
}

// The in-game HUD's hint for a newcomer: a hand swaying sideways until the player first steers
// the ball, shown on the first levels only. That the player has steered is a stored setting,
// so the hint never comes back once they have, in this run or a later one.
//
// The player has steered once the rolling ball has moved sideways: nothing but a drag moves it
// so, whatever the input is and however the ball turns the finger's travel into motion.
class SwipeHint {
public:
    SwipeHint() = default;
    explicit SwipeHint(const SwipeHintSettings& hintSettings) : settings(hintSettings) {}

    // swipeHintTrans (the hint, faded as a group) and swipeHintHand (the part that sways).
    void Connect(ScreenLayout& layout);
    // On every show of the HUD, for the level being played.
    void Show(int32_t level);
    void Hide();
    // Each frame of the HUD.
    void Update(const RunningBall* ball, float dt);

    bool Showing() const { return hint.Visible(); }

private:
    // Remembers that the player has steered and fades the hint out.
    void OnSteered();

    SwipeHintSettings settings;
    UiTreeRect hint;
    UiTreeGroup hintGroup;
    UiTreeRect hand;
    // Where the layout puts the hand; it sways about it.
    Engine::Vector2 handPlace{0.0f, 0.0f};
    bool steered = false;
    float swayTime = 0.0f;
    // Seconds of fading left once steered.
    float fadeLeft = 0.0f;
    // The ball's x in the last frame it rolled; none while it does not roll, so that where a
    // revive puts it is no steering.
    std::optional<float> lastBallX;
};

} // namespace Velmora
