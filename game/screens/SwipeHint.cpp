/*
 * Shows a swaying hand until the ball first moves sideways, then fades it out and stores that the
 * player has steered. Connect has to come first, as it records the place that Show resets the hand
 * to and Update sways it about.
 */
#include "game/screens/SwipeHint.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/services/PlayerPrefsKeys.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Velmora {

void SwipeHint::Connect(ScreenLayout& layout) {
    hint = layout.Rect("swipeHintTrans");
    hintGroup = layout.Group("swipeHintTrans");
    hand = layout.Rect("swipeHintHand");
    handPlace = hand.AnchoredPosition();
}

void SwipeHint::Show(int32_t level) {
    steered = Engine::PlayerPrefs::GetInt(PlayerPrefsKeys::PPK_STEERED, 0) != 0;
    lastBallX.reset();
    swayTime = 0.0f;
    fadeLeft = 0.0f;
    hand.SetAnchoredPosition(handPlace);
    hintGroup.SetAlpha(1.0f);
    hint.SetVisible(!steered && level >= 1 && level <= settings.lastLevel);
}

void SwipeHint::Hide() {
    hint.SetVisible(false);
}

void SwipeHint::Update(const RunningBall* ball, float dt) {
    const bool rolling = ball != nullptr && ball->PlayerState() == PlayerState::Player_Living;
    if (!steered && rolling) {
        const float x = ball->WorldPosition().x;
        // The first rolling frame has no earlier x to compare with, so it only records one.
        if (lastBallX && x != *lastBallX) {
            OnSteered();
        }
        lastBallX = x;
    } else {
        lastBallX.reset();
    }
    // Checked after the steering test, so a drag is also remembered on levels where the hint is
    // hidden.
    if (!hint.Visible()) {
        return;
    }
    swayTime = std::fmod(swayTime + dt, settings.swaySeconds);
    // With the default settings, 0.4 s is a quarter of the sway, so the sine is 1 and the hand
    // stands 150 to the right; at 1.2 s it stands 150 to the left.
    const float phase = 2.0f * std::numbers::pi_v<float> * swayTime / settings.swaySeconds;
    hand.SetAnchoredPosition({handPlace.x + settings.swayWidth * std::sin(phase), handPlace.y});
    if (steered) {
        fadeLeft -= dt;
        hintGroup.SetAlpha(settings.fadeSeconds > 0.0f ? std::max(fadeLeft / settings.fadeSeconds, 0.0f)
                                                       : 0.0f);
        if (fadeLeft <= 0.0f) {
            hint.SetVisible(false);
        }
    }
}

void SwipeHint::OnSteered() {
    steered = true;
    fadeLeft = settings.fadeSeconds;
    Engine::PlayerPrefs::SetInt(PlayerPrefsKeys::PPK_STEERED, 1);
}

} // namespace Velmora
