#include "game/screens/BaseViewController.h"

#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/screens/Easing.h"
#include "game/screens/LoadingManager.h"
#include "game/screens/ViewManager.h"
#include "game/services/LevelToPlay.h"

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

void BaseViewController::LoadScene(std::string sceneName, float delay) {
    StartTask(CRLoadingScene(std::move(sceneName), delay));
}

void BaseViewController::MoveToY(AnimatedRect& element, float y, float movingTime) {
    const Engine::Vector2 from = element.AnchoredPosition();
    MoveRectTransform(element, from, {from.x, y}, movingTime);
}

void BaseViewController::MoveToX(AnimatedRect& element, float x, float movingTime) {
    const Engine::Vector2 from = element.AnchoredPosition();
    MoveRectTransform(element, from, {x, from.y}, movingTime);
}

// A screen is always one of the switcher's; without one there is no rule but the stored level.
int32_t BaseViewController::NextLevel() {
    const ViewManager* views = ViewManager::Instance();
    return views != nullptr ? views->NextLevel() : LevelToPlay({});
}

int32_t BaseViewController::LevelAfter(int32_t level) {
    const ViewManager* views = ViewManager::Instance();
    return views != nullptr ? views->LevelAfter(level) : LevelAfterIn({}, level);
}

void BaseViewController::PlaceAtY(AnimatedRect& element, float y) {
    element.SetAnchoredPosition({element.AnchoredPosition().x, y});
}

void BaseViewController::PlaceAtX(AnimatedRect& element, float x) {
    element.SetAnchoredPosition({x, element.AnchoredPosition().y});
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

// Every change of scene goes through "Loading", which then loads the target it was told.
Engine::Task BaseViewController::CRLoadingScene(std::string sceneName, float delay) {
    co_await Engine::WaitForSeconds(delay);
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("scene_load", {{"target", sceneName}});
    }
    LoadingManager::SetTargetScene(std::move(sceneName));
    GetRuntime().Scenes().LoadScene(std::string(LoadingManager::LoadingSceneName));
}

} // namespace Velmora
