#pragma once

#include "engine/core/GameObject.h"

namespace Velmora {

// What the ball does to a brick wall it touches. The track's walls implement it; the ball
// finds it on the root of the object it touched.
class BrickWall {
public:
    // Switches the first-wall trigger on or off.
    virtual void ActiveFirstWall(bool active) = 0;
    // Frees every brick and blows the wall apart from the touched brick. The ball calls it
    // once per wall.
    virtual void HandleExplosion(const Engine::GameObject& collidedBrick) = 0;

protected:
    ~BrickWall() = default;
};

} // namespace Velmora
