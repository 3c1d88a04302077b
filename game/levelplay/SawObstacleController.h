#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "game/levelplay/ObstacleSettings.h"

namespace Velmora {

// A saw blade that slides to and fro across the track along its red slot line, spinning the
// way it travels. Every time its tile comes into play it draws a new speed and a new first
// direction, and its first leg starts wherever the blade was left.
class SawObstacleController : public Engine::Behaviour<SawObstacleController> {
public:
    SawObstacleController() = default;
    SawObstacleController(Engine::Ref<Engine::GameObject> sawObject, Engine::Ref<Engine::GameObject> redLine,
                          const SawObstacleSettings& editorSettings = {})
        : settings(editorSettings), sawObjectTrans(sawObject), redLineTrans(redLine) {}

    const SawObstacleSettings& Settings() const { return settings; }
    Engine::GameObject* SawObjectTrans() const { return sawObjectTrans.Get(); }
    Engine::GameObject* RedLineTrans() const { return redLineTrans.Get(); }

protected:
    void OnEnable() override;

private:
    // The red line's artwork spans the path of horizontalLength 5.
    void FitRedLine();
    Engine::Task CRHandlingActions();

    SawObstacleSettings settings;
    Engine::Ref<Engine::GameObject> sawObjectTrans;
    Engine::Ref<Engine::GameObject> redLineTrans;
};

} // namespace Velmora
