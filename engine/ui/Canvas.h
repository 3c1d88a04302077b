#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiScreen.h"

namespace Engine {

class UiSystem;

// Shows a screen while its object is active: it joins the current UiSystem when enabled and
// leaves when disabled, so switching a screen's object off takes it off the screen and out of
// the input (and drops its keyboard focus). A higher sort order is drawn over a lower one and is offered
// presses first.
class Canvas : public Behaviour<Canvas> {
public:
    Canvas() = default;
    explicit Canvas(int order) : sortOrder(order) {}
    // A copy shows the same elements but has joined nothing yet.
    Canvas(const Canvas& other)
        : Behaviour(other), screen(other.screen), sortOrder(other.sortOrder),
          coveredBottom(other.coveredBottom) {}

    UiScreen& Screen() { return screen; }
    const UiScreen& Screen() const { return screen; }
    int SortOrder() const { return sortOrder; }
    // This canvas covers a strip this tall (canvas units) along the window's bottom edge, a
    // banner say: the canvases under it lay their elements out above the strip.
    void CoverBottom(float height) { coveredBottom = height; }
    float CoveredBottom() const { return coveredBottom; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The pressed look runs on real time, so it also moves while the game is paused; clicks
    // reach their handlers here, where game code may change the scene.
    void Update() override;

private:
    friend class UiSystem;

    UiScreen screen;
    int sortOrder = 0;
    float coveredBottom = 0.0f;
    UiSystem* joined = nullptr;
};

} // namespace Engine
