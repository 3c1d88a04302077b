#include "game/screens/BaseViewController.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "game/screens/Easing.h"

#include <cmath>
#include <optional>

namespace Velmora {
namespace {

// k of the way from start to end, per component.
Engine::Vector2 Toward(const Engine::Vector2& start, const Engine::Vector2& end, float k) {
    return {start.x + k * (end.x - start.x), start.y + k * (end.y - start.y)};
}

// Within half a unit of a whole-number end (halves rounding to even): a screen shown again
// with its panel still in place replays no movement.
bool HasArrived(const Engine::Vector2& position, const Engine::Vector2& end) {
    return std::nearbyint(position.x) == end.x && std::nearbyint(position.y) == end.y;
}

} // namespace

void BaseViewController::Connect() {
    std::optional<ScreenLayout> layout = ScreenLayout::Of(Object());
    if (!layout) {
        return;
    }
    ConnectLayout(*layout);
    layout->BindButtons();
}

void BaseViewController::MoveRectTransform(AnimatedRect& element, Engine::Vector2 startPos,
                                           Engine::Vector2 endPos, float movingTime) {
    StartTask(CRMovingRect(element, startPos, endPos, movingTime));
}

void BaseViewController::ScaleRectTransform(AnimatedRect& element, Engine::Vector2 startScale,
                                            Engine::Vector2 endScale, float scalingTime) {
    StartTask(CRScalingRect(element, startScale, endScale, scalingTime));
}

void BaseViewController::FadeInCanvasGroup(AnimatedGroup& canvasGroup, float fadingTime, float delay) {
    StartTask(CRFadingInCanvasGroup(canvasGroup, fadingTime, delay));
}

// No task writes the end value at the finish: the last step's value stands, a hair short
// of the end when that step overshot the duration.

Engine::Task BaseViewController::CRMovingRect(AnimatedRect& element, Engine::Vector2 startPos,
                                              Engine::Vector2 endPos, float movingTime) {
    if (HasArrived(element.AnchoredPosition(), endPos)) {
        co_return;
    }
    element.SetAnchoredPosition(startPos);
    float t = 0.0f;
    while (t < movingTime) {
        t += Time().DeltaTime();
        element.SetAnchoredPosition(Toward(startPos, endPos, EasedProgress(t, movingTime)));
        co_await Engine::NextFrame();
    }
}

// The depth is always written as 0: the screens scale flat elements.
Engine::Task BaseViewController::CRScalingRect(AnimatedRect& element, Engine::Vector2 startScale,
                                               Engine::Vector2 endScale, float scalingTime) {
    element.SetLocalScale({startScale, 0.0f});
    float t = 0.0f;
    while (t < scalingTime) {
        t += Time().DeltaTime();
        element.SetLocalScale({Toward(startScale, endScale, EasedProgress(t, scalingTime)), 0.0f});
        co_await Engine::NextFrame();
    }
}

// Opacity 0 and the first step land in the same frame, so 0 is never drawn.
Engine::Task BaseViewController::CRFadingInCanvasGroup(AnimatedGroup& canvasGroup, float fadingTime,
                                                       float delay) {
    co_await Engine::WaitForSeconds(delay);
    canvasGroup.SetAlpha(0.0f);
    float t = 0.0f;
    while (t < fadingTime) {
        t += Time().DeltaTime();
        canvasGroup.SetAlpha(EasedProgress(t, fadingTime));
        co_await Engine::NextFrame();
    }
}

} // namespace Velmora
