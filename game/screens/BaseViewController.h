#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/math/Math.h"
#include "game/screens/ScreenLayout.h"
#include "game/screens/ViewElements.h"
#include "game/screens/ViewType.h"

#include <cstdint>
#include <string>

namespace Velmora {

// The base of the six screens: how the ViewManager opens and closes one, and the entrance
// animations the screens play on their own elements. Every animation is a frame task of the
// screen, so switching the screen off stops it where it stands.
class BaseViewController : public Engine::Component {
public:
    // The level completing level leads to, by the screen switcher's rule (ViewManager::LevelAfter);
    // also for the HUD's panels that are not screens.
    static int32_t LevelAfter(int32_t level);
    // The screen's own type tag; the ViewManager keys its screens by its own properties.
    Velmora::ViewType ViewType() const { return viewType; }

    // Right after the ViewManager switched the screen's object on.
    virtual void OnShow() {}
    // When another screen is shown, and once right after the screen is made. A screen resets
    // its animated elements here and ends by switching its own object off.
    virtual void OnClose() {}

    // Each starts one task on this screen and returns at once; its first step runs inside the call.
    void MoveRectTransform(AnimatedRect& element, Engine::Vector2 startPos, Engine::Vector2 endPos,
                           float movingTime);
    void ScaleRectTransform(AnimatedRect& element, Engine::Vector2 startScale, Engine::Vector2 endScale,
                            float scalingTime);
    void FadeInCanvasGroup(AnimatedGroup& canvasGroup, float fadingTime, float delay);

    // Leaves the scene through the "Loading" scene: after delay seconds of game time the
    // loading scene is told to load sceneName next and replaces the current scene. A screen
    // switched off before then loads nothing.
    void LoadScene(std::string sceneName, float delay);

    // Finds the elements the screen drives in the canvas on its own object and binds its
    // buttons to its handlers (ConnectLayout); a screen without a canvas has nothing to find.
    // Throws ScreenLayoutError. The content connects each screen's template when it is loaded,
    // so a bad layout is refused then; each copy connects again when it wakes, since its
    // handlers must call the copy.
    void Connect();

protected:
    void SetViewType(Velmora::ViewType type) { viewType = type; }
    void Awake() override { Connect(); }
    // The screen's part of Connect: take the handles of its elements, register its handlers.
    virtual void ConnectLayout(ScreenLayout& layout) { static_cast<void>(layout); }

    // Moves the element from where it is to y (or x), keeping the other component.
    void MoveToY(AnimatedRect& element, float y, float movingTime);
    void MoveToX(AnimatedRect& element, float x, float movingTime);
    // The level the next run plays, by the screen switcher's rule (ViewManager::NextLevel).
    static int32_t NextLevel();
    // Puts the element at y (or x) at once, keeping the other component.
    static void PlaceAtY(AnimatedRect& element, float y);
    static void PlaceAtX(AnimatedRect& element, float x);

private:
    Engine::Task CRMovingRect(AnimatedRect& element, Engine::Vector2 startPos, Engine::Vector2 endPos,
                              float movingTime);
    Engine::Task CRScalingRect(AnimatedRect& element, Engine::Vector2 startScale, Engine::Vector2 endScale,
                               float scalingTime);
    Engine::Task CRFadingInCanvasGroup(AnimatedGroup& canvasGroup, float fadingTime, float delay);
    Engine::Task CRLoadingScene(std::string sceneName, float delay);

    Velmora::ViewType viewType = Velmora::ViewType::HOME_VIEW;
};

} // namespace Velmora
