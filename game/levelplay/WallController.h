#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/GameObject.h"

namespace Velmora {

// One brick wall at the end of the track, with its first-wall trigger.
class WallController : public Engine::Behaviour<WallController> {
public:
    WallController() = default;
    explicit WallController(Engine::Ref<Engine::GameObject> firstWall) : firstWallTrans(firstWall) {}

    // Switches the first-wall trigger on or off.
    void ActiveFirstWall(bool active) {
        if (Engine::GameObject* trigger = firstWallTrans.Get()) {
            trigger->SetActive(active);
        }
    }
    Engine::GameObject* FirstWallTrans() const { return firstWallTrans.Get(); }

private:
    Engine::Ref<Engine::GameObject> firstWallTrans;
};

} // namespace Velmora
