#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "game/levelplay/ObstacleSettings.h"

namespace Velmora {

// Arms that turn about the vertical axis, at a speed and in a direction drawn afresh every
// time the tile comes into play.
class SpinnerObstacleController : public Engine::Behaviour<SpinnerObstacleController> {
public:
    SpinnerObstacleController() = default;
    explicit SpinnerObstacleController(Engine::Ref<Engine::GameObject> spinner,
                                       const SpinnerObstacleSettings& editorSettings = {})
        : settings(editorSettings), spinnerTrans(spinner) {}

    const SpinnerObstacleSettings& Settings() const { return settings; }
    Engine::GameObject* SpinnerTrans() const { return spinnerTrans.Get(); }

protected:
    void OnEnable() override;

private:
    Engine::Task CRRotating();

    SpinnerObstacleSettings settings;
    Engine::Ref<Engine::GameObject> spinnerTrans;
};

} // namespace Velmora
