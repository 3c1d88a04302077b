#pragma once

#include "engine/math/Math.h"

namespace Velmora {

// The parts of a screen element its entrance animations drive. The screens hand their own
// elements in; the animation only holds a reference while it runs, and it stops when the
// screen is switched off, so an element must live as long as its screen's object is active.

// A rectangle: its anchored position and its local scale.
class AnimatedRect {
public:
    virtual ~AnimatedRect() = default;
    virtual Engine::Vector2 AnchoredPosition() const = 0;
    virtual void SetAnchoredPosition(const Engine::Vector2& position) = 0;
    virtual void SetLocalScale(const Engine::Vector3& scale) = 0;
};

// A group of elements that share one opacity.
class AnimatedGroup {
public:
    virtual ~AnimatedGroup() = default;
    virtual void SetAlpha(float alpha) = 0;
};

} // namespace Velmora
